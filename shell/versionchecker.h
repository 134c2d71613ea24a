#pragma once
// Update check: fetches the newest released version number from the makers'
// web server and tells the user whether it is newer than the running build.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class VersionChecker : public QObject {
    Q_OBJECT
public:
    explicit VersionChecker(QObject* parent = nullptr);

    // True when `latest` is newer than `current`, compared part by part from
    // the left; a part one of them lacks counts as 0. An empty `latest` is
    // never newer.
    bool compareVersions(QString latest, QString current);

    QString latestVersion;

signals:
    void updateAvailable(QString latestVersion);
    void noUpdateAvailable();
};

// Whether a (trimmed) reply body is a dotted version number such as "2025.0.1".
bool isVersionText(const QString& text);

// Where to ask and how long to wait; the addresses are settings of the build.
struct UpdateCheckSettings {
    QUrl versionFile;        // the plain-text version file on the makers' server
    QUrl site;               // the product's site, offered when a newer version exists
    QString currentVersion;  // the running build, e.g. "2025.0.0"
    int timeoutMs = 15000;
    qint64 maxBytes = 64;    // a version number is a few bytes; more is not one
    // Opens the site for the user; by default the desktop's browser, with no
    // word when none starts.
    std::function<void(const QUrl&)> openSite;
};

// Sends the request and returns at once; the answer is a message box shown
// when the reply is in. `managerParent` owns the network access manager
// until the reply has been handled.
void startUpdateCheck(QObject* managerParent, const UpdateCheckSettings& settings);
