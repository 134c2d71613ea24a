#pragma once
// A main window built in a scratch home folder, and helpers that answer the
// modal boxes the window opens.

#include <gtest/gtest.h>

#include "shell/morvelian_mainwindows.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <string>

// Runs `answer` on the next dialog once it is shown and exposed (a
// one-step ModalScript that lives until the end of the test).
void answerNextModal(std::function<void(QWidget*)> answer);
// Ends the answers answerNextModal queued; one never used fails the test.
// MainWindowTest does this at the end of every test.
void dropPendingAnswers();

// Clicks the message box's button with the given role.
void clickMessageBoxButton(QWidget* modal, int standardButton);

// A home folder below the test scratch area; with `settingsXml` non-empty a
// settings file is written there first.
std::string prepareHome(const std::string& name, const std::string& settingsXml);

std::string readFile(const std::string& path);

extern const char* const kEnglishSettings;

// Index of the window's language with the code ("en", "it"), -1 when absent.
int languageIndex(const morvelian_MainWindows& window, const QString& code);

// Main windows need an X server: the offscreen platform has no OpenGL widgets.
bool haveDisplay();

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QByteArray savedHome;
    std::string home;
    std::unique_ptr<morvelian_MainWindows> window;
};
