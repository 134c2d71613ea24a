// Update check of the real main window against a local server with canned
// replies: the check never goes to the internet here.

#include "common/mainwindow_fixture.h"
#include "common/shown_window.h"

#include "ui_morvelian_mainwindows.h"

#include "shell/build_settings.h"
#include "shell/versionchecker.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Version parts are compared left to right as numbers, so "2025.10.0" beats "2025.9.0". Missing
// parts weigh nothing above zero: "2025" and "2025.0.0.0" are not newer, but "2025.0.0.1" is.
// Surrounding spaces and a line end are ignored. An empty latest is not newer and emits
// noUpdateAvailable once; every other case emits it zero times.
TEST(VersionCompare, FirstDifferingPartDecides)
{
    struct Case {
        const char* latest;
        const char* current;
        bool newer;
    } cases[] = {
        {"2025.0.0", "2025.0.0", false}, {"2025.0.1", "2025.0.0", true},   {"2026.0.0", "2025.0.0", true},
        {"2024.9.9", "2025.0.0", false}, {"2024.0.9", "2025.0.0", false},  {"2025.1", "2025.0.0", true},
        {"2025", "2025.0.0", false},     {"2025.0.0.1", "2025.0.0", true}, {"2025.0.0.0", "2025.0.0", false},
        {"2025.0.0", "2025.0.0.1", false}, {"2025.0.1\n", "2025.0.0", true}, {" 2025.0.0 ", "2025.0.0", false},
        {"2025.10.0", "2025.9.0", true}, {"", "2025.0.0", false},
    };
    for (const Case& c : cases) {
        // A fresh checker per case, so the signal count starts at zero.
        VersionChecker checker;
        int none = 0;
        QObject::connect(&checker, &VersionChecker::noUpdateAvailable, [&] { ++none; });
        EXPECT_EQ(checker.compareVersions(c.latest, c.current), c.newer) << c.latest << " against " << c.current;
        EXPECT_EQ(none, QString(c.latest).isEmpty() ? 1 : 0) << c.latest;
    }
}

TEST(VersionCompare, WhatCountsAsAVersionNumber)
{
    // Accepted: dot-separated digit groups of any count, up to at least nine digits per group.
    for (const char* text : {"2025.0.0", "2026", "1.2.3.4.5", "123456789.0"})
        EXPECT_TRUE(isVersionText(text)) << text;
    // Rejected: empty groups, leading or trailing dots, prefixes and suffixes, markup, two lines,
    // the escaped non-ASCII text, and a ten-digit group ("1234567890.0").
    for (const char* text : {"", "2025.0.", ".2025", "2025..0", "v2025.0.0", "2025.0.0 beta", "1234567890.0",
                             "<html>2025.0.1</html>", "2025.0.0\n2026.0.0", "\u0662\u0660\u0662\u0665"})
        EXPECT_FALSE(isVersionText(QString::fromUtf8(text))) << text;
}

TEST(VersionCompare, BuiltInAddressesAreSecure)
{
    EXPECT_EQ(builtInUpdateCheck().versionFile.scheme(), "https");
    EXPECT_TRUE(builtInUpdateCheck().versionFile.path().endsWith("/versione2025.txt"));
    EXPECT_EQ(builtInUpdateCheck().site.scheme(), "https");
    // 2025.0.0 is the current version the UpdateCheckAnswers cases compare against, so "2025.0.0"
    // answers no update there.
    EXPECT_EQ(builtInUpdateCheck().currentVersion, "2025.0.0");
    EXPECT_GT(builtInUpdateCheck().timeoutMs, 0);
    EXPECT_EQ(builtInHelpPage().scheme(), "https");
}

// An HTTP server on 127.0.0.1 that answers every request with one canned
// reply, or never answers.
class CannedServer : public QObject {
public:
    // Listens on loopback at a port the system chooses. Every accepted socket appends its data to
    // the shared request buffer. A reply is written only once a blank line ends the headers, since
    // readyRead may deliver a request in pieces. A silent server never replies, so the client has
    // to time out.
    explicit CannedServer(QByteArray reply, bool silent = false) : reply(std::move(reply)), silent(silent)
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                // The socket is the connection context, so the handler goes away with the socket.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n") || this->silent)
                        return;
                    socket->write(this->reply);
                    // Closing after the write also marks where the body ends for replies that
                    // carry no Content-Length.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // The path must match the GET line checked in UpdateCheckAnswers.
    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/versione2025.txt").arg(server.serverPort())); }

    QTcpServer server;
    QByteArray reply;
    QByteArray request;
    bool silent;
};

// Builds a 200 reply with an exact Content-Length. For example, ok("2025.0.0") declares 8.
QByteArray ok(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// Receives the URLs the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices routes every https URL opened by the program to open() instead of a
    // browser. The destructor removes the handler so later tests see the default again. Q_OBJECT
    // is needed for the slot lookup by name, hence the moc include at the end.
    UrlCatcher() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("https"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

struct Answer {
    QString text;
    QString informativeText;
    // Set by the modal handler. checkAgainst waits on it.
    bool answered = false;
};

// Triggers the check against `versionFile` and answers its box (Yes when
// asked). The check gives up after `timeoutMs`: short only where the server
// never answers, as a loaded machine may take its time with a reply.
Answer checkAgainst(morvelian_MainWindows& window, const QUrl& versionFile, int timeoutMs = kWaitLimitMs)
{
    // Both fields are set before the trigger, since the check reads them when it starts.
    window.updateCheck.versionFile = versionFile;
    window.updateCheck.timeoutMs = timeoutMs;
    Answer answer;
    // The handler is installed before the trigger because the message box is modal and would block
    // the test.
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        answer = {box->text(), box->informativeText(), true};
        // Only the newer-version box offers Yes. Clicking it is what opens the site; the other
        // boxes are closed with Ok.
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->button(QMessageBox::Ok)->click();
    });
    window.ui->actionCheck_for_update->trigger();
    // The wait allows the check its whole timeout plus a margin for the box to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.answered; }, timeoutMs + kWaitLimitMs)) << "no answer came";
    return answer;
}

const QString kNoUpdate = "No updates available.";
const QString kNewer = "New version available!";
const QString kFailed = "Failed to check for updates.";

TEST_F(MainWindowTest, UpdateCheckAnswers)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    UrlCatcher catcher;
    const QUrl site = window->updateCheck.site;

    // The cap case is 204 bytes of valid digits and dots, and fails on length alone. The
    // unknown-length case sends 100004 bytes ended only by the closed connection. The silent case
    // gets a 700 ms timeout.
    struct Case {
        const char* name;
        QByteArray reply;
        QString answer;
        bool silent = false;
    } cases[] = {
        {"same version", ok("2025.0.0"), kNoUpdate},
        {"same version and a line end", ok("2025.0.0\n"), kNoUpdate},
        {"older", ok("2024.9.9"), kNoUpdate},
        {"older year, later part", ok("2024.0.9"), kNoUpdate},
        {"empty body", ok(""), kNoUpdate},
        {"next patch", ok("2025.0.1"), kNewer},
        {"next patch and a line end", ok("2025.0.1\r\n"), kNewer},
        {"next year", ok("2026.0.0"), kNewer},
        {"a fourth part", ok("2025.0.0.1"), kNewer},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found", kFailed},
        {"an error page", ok("<html><body>2026.0.0</body></html>"), kFailed},
        {"a version and more", ok("2026.0.0 is out"), kFailed},
        // Version numbers, but far longer than one can be.
        {"a body over the cap", ok("2026" + QByteArray(".0").repeated(100)), kFailed},
        {"a long body of unknown length",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n2026" + QByteArray(".0").repeated(50000), kFailed},
        {"a server that never answers", {}, kFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannedServer server(c.reply, c.silent);
        ASSERT_TRUE(server.server.isListening());
        catcher.opened.clear();
        const Answer answer = checkAgainst(*window, server.url(), c.silent ? 700 : kWaitLimitMs);
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.text, c.answer);
        // Every case, failing ones included, must have sent a GET for the version file.
        EXPECT_TRUE(server.request.startsWith("GET /versione2025.txt HTTP/1.1\r\n")) << server.request.constData();
        if (c.answer == kNewer) {
            EXPECT_EQ(answer.informativeText,
                      "A new version of Morvelian is available. Do you want to download it?");
            ASSERT_EQ(catcher.opened.size(), 1) << "Yes opens the product's site";
            EXPECT_EQ(catcher.opened[0], site);
        } else {
            EXPECT_TRUE(catcher.opened.isEmpty());
        }
    }

    // Nobody listens on the port any more: the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl refused(QString("http://127.0.0.1:%1/versione2025.txt").arg(closed.serverPort()));
    closed.close();
    EXPECT_EQ(checkAgainst(*window, refused).text, kFailed);
    // No update check may mark the survey as modified.
    EXPECT_FALSE(window->tomoDoc.modified);
}

}  // namespace

#include "update_check_test.moc"
