/*
 * Checks for a newer release in one round trip. startUpdateCheck sends a single GET for the
 * version file, caps how much of the reply is kept, and on finished hands the reply to readAnswer.
 * readAnswer validates the body with isVersionText and compares it with the running version
 * through VersionChecker::compareVersions. showAnswer then shows a modal box for the outcome and,
 * on Yes, opens the site. Each check creates its own reply, network manager and checker, and all
 * three go to deleteLater once the box has closed.
 */
#include "shell/versionchecker.h"

#include <QDebug>
#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iostream>

VersionChecker::VersionChecker(QObject* parent) : QObject(parent) {}

// Splits both strings at dots and compares the parts as numbers from the left, padding the shorter
// list with 0. "2025.1" against "2025.0.3" is decided at the second part (1 > 0), so the result is
// true. "2025.0" against "2025.0.0" ties on all three parts and gives false. A part that is not a
// number reads as 0 through toInt.
bool VersionChecker::compareVersions(QString latest, QString current)
{
    // Surrounding whitespace, such as a final line end, is dropped before the empty test and the
    // split.
    latest = latest.trimmed();
    current = current.trimmed();
    // Only this empty case emits noUpdateAvailable; neither outcome of the comparison below emits
    // a signal.
    if (latest.isEmpty()) {
        emit noUpdateAvailable();
        std::cout << "no update found" << std::endl;
        return false;
    }
    const QStringList latestParts = latest.split('.');
    const QStringList currentParts = current.split('.');
    // Loops over the longer list, so an extra trailing part can decide, as in "1.0.1" against
    // "1.0".
    const qsizetype parts = std::max(latestParts.size(), currentParts.size());
    auto part = [](const QStringList& list, qsizetype i) { return i < list.size() ? list[i].toInt(nullptr, 10) : 0; };
    for (qsizetype i = 0; i < parts; ++i) {
        const int a = part(latestParts, i);
        const int b = part(currentParts, i);
        // Each compared pair is written to standard output.
        std::cout << a << " " << b << std::endl;
        if (b < a)
            return true;
        if (b > a)
            return false;
    }
    return false;
}

// Accepts one or more dot-separated runs of 1 to 9 digits and nothing else. Nine digits stay below
// the int limit, so toInt in compareVersions cannot overflow. "2025.0.1" matches; "v2025", "2025."
// and "1..2" do not.
bool isVersionText(const QString& text)
{
    static const QRegularExpression version("^[0-9]{1,9}(\\.[0-9]{1,9})*$");
    return version.match(text).hasMatch();
}

namespace {

enum class Answer { Failed, NoUpdate, Newer };

// Turns a finished reply into one of three outcomes. A network error, an aborted or timed-out
// transfer, an over-long body, or text that is not a version number all give Failed. An empty body
// reaches compareVersions and so gives NoUpdate.
Answer readAnswer(QNetworkReply* reply, VersionChecker* checker, const UpdateCheckSettings& settings)
{
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "Failed to download the file: " << reply->errorString();
        return Answer::Failed;
    }
    // Reads one byte past the cap so that an over-long body shows up as size > maxBytes; with the
    // default 64, a 65-byte read means Failed.
    const QByteArray body = reply->read(settings.maxBytes + 1);
    if (body.size() > settings.maxBytes) {
        qDebug() << "Failed to download the file: the reply is too long for a version number";
        return Answer::Failed;
    }
    // An error page or trailing text is no answer; a final line end is.
    const QString text = QString::fromUtf8(body).trimmed();
    qDebug() << text;
    if (!text.isEmpty() && !isVersionText(text))
        return Answer::Failed;
    return checker->compareVersions(text, settings.currentVersion) ? Answer::Newer : Answer::NoUpdate;
}

// Blocks in a modal box until the user answers. Only the Newer case asks a question, and only Yes
// opens the site.
void showAnswer(Answer answer, const UpdateCheckSettings& settings)
{
    QMessageBox box;
    switch (answer) {
    case Answer::Failed:
        box.setText(VersionChecker::tr("Failed to check for updates."));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        break;
    case Answer::NoUpdate:
        box.setText(VersionChecker::tr("No updates available."));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        break;
    case Answer::Newer:
        box.setText(VersionChecker::tr("New version available!"));
        box.setInformativeText(
            VersionChecker::tr("A new version of Morvelian is available. Do you want to download it?"));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        if (box.exec() == QMessageBox::Yes) {
            // A caller-supplied openSite takes precedence over the desktop's URL handler.
            if (settings.openSite)
                settings.openSite(settings.site);
            else
                QDesktopServices::openUrl(settings.site);
        }
        break;
    }
}

}  // namespace

// Returns right after the request is sent; everything else runs in the reply's slots.
void startUpdateCheck(QObject* managerParent, const UpdateCheckSettings& settings)
{
    // The checker has no parent: it lives until the finished slot schedules its deletion.
    auto* checker = new VersionChecker;
    auto* manager = new QNetworkAccessManager(managerParent);
    QNetworkRequest request(settings.versionFile);
    // With no data for timeoutMs (15 s by default) Qt aborts the transfer, which ends in finished
    // with an error and so in Failed.
    request.setTransferTimeout(settings.timeoutMs);
    QNetworkReply* reply = manager->get(request);
    // A body past the cap is no version number: stop receiving it, and hold
    // no more of it than the cap meanwhile.
    reply->setReadBufferSize(settings.maxBytes + 1);
    // Runs on the headers and on each chunk. A declared Content-Length or buffered data above the
    // cap aborts the reply, which still emits finished and is then reported as Failed. A missing
    // Content-Length reads as 0 and never trips the test.
    auto stopWhenTooLong = [reply, cap = settings.maxBytes] {
        const bool tooLong = reply->bytesAvailable() > cap
            || reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > cap;
        // A reply that has already finished is not aborted; readAnswer's own size test covers that
        // case.
        if (tooLong && !reply->isFinished()) {
            qDebug() << "Failed to download the file: the reply is too long for a version number";
            reply->abort();
        }
    };
    // The reply is the context object, so both connections end when the reply is deleted.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, stopWhenTooLong);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, stopWhenTooLong);
    // The lambda holds its own copy of settings, so the caller's settings need not outlive the
    // request. The three objects go to deleteLater only after the message box has closed.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, checker, manager, settings] {
        showAnswer(readAnswer(reply, checker, settings), settings);
        reply->deleteLater();
        manager->deleteLater();
        checker->deleteLater();
    });
}
