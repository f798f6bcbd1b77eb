#pragma once
#include "core/kit/dialogs.h"

#include <deque>
#include <optional>
#include <vector>

// A dialog backend for tests: each dialog the program shows must match the next
// expectation (kind, title, text and, when given, icon) and gets its answer. An
// unexpected dialog, or an expectation left unused, fails the test.
struct DialogRecord {
    DialogKind kind;
    QString title;
    QString text;
    Icon icon;
    QString initial;  // the folder or file a file dialog proposed
    QString window;   // the object name of the window it opened over
};

class ScriptedDialogs : public DialogBackend {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // A message box answered with `answer` (OK by default).
    ScriptedDialogs& expect_message(const QString& title, const QString& text,
                                    std::optional<Icon> icon = std::nullopt, Answer answer = Answer::Ok);
    // A Yes/No question answered Yes or No.
    ScriptedDialogs& answer_yes(const QString& title, const QString& text);
    ScriptedDialogs& answer_no(const QString& title, const QString& text);
    // A message box answered with Enter: its default button.
    ScriptedDialogs& answer_enter(const QString& title, const QString& text);
    // An input or password box; nullopt answers Cancel.
    ScriptedDialogs& expect_input(const QString& title, const QString& prompt, std::optional<QString> answer);
    ScriptedDialogs& expect_password(const QString& title, const QString& prompt,
                                     std::optional<QString> answer);
    // An open-file dialog; an empty path answers Cancel.
    ScriptedDialogs& expect_open_file(const QString& title, const QString& path);
    // A save-file dialog; an empty path answers Cancel.
    ScriptedDialogs& expect_save_file(const QString& title, const QString& path);

    // From now on a dialog with no expectation left is recorded and answered
    // instead of failing the test: a message OK or Yes, an input or file
    // dialog Cancel. For sweeps that open screens whatever they say.
    void answer_any(bool on = true) { answer_any_ = on; }

    // Fails the test for every expectation not used, then forgets them.
    void verify();
    // Every dialog shown so far.
    const std::vector<DialogRecord>& seen() const { return seen_; }
    bool pending() const { return !expected_.empty(); }

    Answer message(const DialogRequest& request) override;
    std::optional<QString> text(const DialogRequest& request) override;
    QString open_file(const DialogRequest& request) override;
    QString save_file(const DialogRequest& request) override;
    void refused_under_lock(const DialogRequest& request) override;

private:
    struct Expectation {
        DialogKind kind;
        QString title;
        QString text;
        std::optional<Icon> icon;
        Answer answer = Answer::Ok;
        std::optional<QString> text_answer;
        bool enter = false;  // answered with the default button
    };
    const Expectation* take(const DialogRequest& request);

    bool answer_any_ = false;
    std::deque<Expectation> expected_;
    std::vector<DialogRecord> seen_;
    Expectation current_;
};

QString describe(DialogKind kind);
