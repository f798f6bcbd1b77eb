/*
 * Scripts every dialog a test's program shows. ScriptedDialogs installs itself as the dialog
 * backend when constructed. When destroyed, it removes itself after verify has failed the test for
 * each unused expectation. The expect_ and answer_ methods queue expectations in order. Each
 * message, text, open_file or save_file request goes through take, which records the dialog in
 * seen_, checks that its title names a screen, and pops the front expectation to compare kind,
 * title, text and the optional icon. A matching expectation's answer is returned. A mismatch, or
 * an unexpected dialog with answer_any off, fails the test and gets a refusing answer.
 */
#include "support/dialog_script.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

QString describe(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message";
    case DialogKind::Input: return "input box";
    case DialogKind::Password: return "password box";
    case DialogKind::OpenFile: return "open-file dialog";
    case DialogKind::SaveFile: return "save-file dialog";
    }
    // A value that no case names falls back to the generic word.
    return "dialog";
}

static QString icon_name(Icon i)
{
    switch (i) {
    case Icon::None: return "none";
    case Icon::Information: return "information";
    case Icon::Warning: return "warning";
    case Icon::Error: return "error";
    case Icon::Question: return "question";
    }
    return "?";
}

// A dialog's title names the screen it opens over or the box it refuses:
// never blank, never the program's name. Every dialog a script meets is held
// to it.
static bool title_names_a_screen(const QString& title)
{
    // A blank title fails, as do "garment-erp" in any case, the application name and the display
    // name; "Stock Out" passes.
    const QString t = title.trimmed();
    return !t.isEmpty() && t.compare("garment-erp", Qt::CaseInsensitive) != 0 &&
           t != QCoreApplication::applicationName() && t != QGuiApplication::applicationDisplayName();
}

ScriptedDialogs::ScriptedDialogs()
{
    set_dialog_backend(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // verify runs before the backend is cleared, so expectations left unused still fail the test
    // that set them.
    verify();
    set_dialog_backend(nullptr);
}

ScriptedDialogs& ScriptedDialogs::expect_message(const QString& title, const QString& text,
                                                 std::optional<Icon> icon, Answer answer)
{
    // An expectation with no icon accepts whatever icon the dialog shows.
    expected_.push_back({DialogKind::Message, title, text, icon, answer, std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answer_yes(const QString& title, const QString& text)
{
    // answer_yes and answer_no accept any icon.
    return expect_message(title, text, std::nullopt, Answer::Yes);
}

ScriptedDialogs& ScriptedDialogs::answer_no(const QString& title, const QString& text)
{
    return expect_message(title, text, std::nullopt, Answer::No);
}

ScriptedDialogs& ScriptedDialogs::answer_enter(const QString& title, const QString& text)
{
    // The last field marks the expectation as answered with the dialog's default button, resolved
    // only when the dialog is shown.
    expected_.push_back({DialogKind::Message, title, text, std::nullopt, Answer::Ok, std::nullopt, true});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect_input(const QString& title, const QString& prompt,
                                               std::optional<QString> answer)
{
    // For input and password boxes the prompt is compared as the dialog's text, and a nullopt
    // answer is returned unchanged.
    expected_.push_back({DialogKind::Input, title, prompt, std::nullopt, Answer::Ok, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect_password(const QString& title, const QString& prompt,
                                                  std::optional<QString> answer)
{
    expected_.push_back({DialogKind::Password, title, prompt, std::nullopt, Answer::Ok, answer});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect_open_file(const QString& title, const QString& path)
{
    // File dialogs are queued with empty text, because take never compares their text.
    expected_.push_back({DialogKind::OpenFile, title, QString(), std::nullopt, Answer::Ok, path});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expect_save_file(const QString& title, const QString& path)
{
    expected_.push_back({DialogKind::SaveFile, title, QString(), std::nullopt, Answer::Ok, path});
    return *this;
}

void ScriptedDialogs::verify()
{
    for (const Expectation& e : expected_)
        ADD_FAILURE() << "Expected " << describe(e.kind).toStdString() << " never shown: title \""
                      << e.title.toStdString() << "\", text \"" << e.text.toStdString() << "\"";
    // The list is cleared so that a call from the test followed by the destructor's call reports
    // nothing twice.
    expected_.clear();
}

const ScriptedDialogs::Expectation* ScriptedDialogs::take(const DialogRequest& r)
{
    // Every request is recorded before any check, mismatched and unexpected ones included. The
    // window field is the object name of the parent's top-level window, or empty when there is no
    // parent.
    seen_.push_back({r.kind, r.title, r.text, r.icon, r.initial,
                     r.parent ? r.parent->window()->objectName() : QString()});
    const std::string shown = describe(r.kind).toStdString() + " title \"" + r.title.toStdString() +
                              "\" text \"" + r.text.toStdString() + "\" icon " +
                              icon_name(r.icon).toStdString();
    // Every dialog of every test: its title names the screen or the box, never the program.
    if (!title_names_a_screen(r.title))
        ADD_FAILURE() << "A dialog titled with no screen or box: " << shown;
    if (expected_.empty()) {
        if (answer_any_) {
            // With answer_any on and nothing queued, a Yes/No question gets Yes and any other
            // message gets Ok. text_answer stays empty, so an input box gets nullopt and a file
            // dialog an empty path.
            current_ = {r.kind, r.title, r.text, r.icon,
                        r.buttons == Buttons::YesNo || r.buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok,
                        std::nullopt};
            // The pointer refers to current_, which stays valid only until the next call to take.
            return &current_;
        }
        ADD_FAILURE() << "Unexpected " << shown;
        return nullptr;
    }
    // The front expectation is used up even when it mismatches, so the dialogs that follow are
    // compared with the expectations after it.
    current_ = expected_.front();
    expected_.pop_front();
    // File dialogs are matched on kind and title, plus the icon when one is given.
    const bool text_matches =
        r.kind == DialogKind::OpenFile || r.kind == DialogKind::SaveFile || current_.text == r.text;
    if (current_.kind != r.kind || current_.title != r.title || !text_matches ||
        (current_.icon && *current_.icon != r.icon)) {
        ADD_FAILURE() << "Dialog mismatch.\n  expected " << describe(current_.kind).toStdString()
                      << " title \"" << current_.title.toStdString() << "\" text \""
                      << current_.text.toStdString() << "\""
                      << (current_.icon ? " icon " + icon_name(*current_.icon).toStdString() : "")
                      << "\n  shown    " << shown;
        // A null result tells each caller to return its refusing answer.
        return nullptr;
    }
    return &current_;
}

Answer ScriptedDialogs::message(const DialogRequest& r)
{
    const Expectation* e = take(r);
    // For a refused or mismatched message, Ok-only buttons give Ok, OkCancel gives Cancel, and any
    // other button set gives No.
    if (!e)
        return r.buttons == Buttons::Ok ? Answer::Ok : (r.buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No);
    // An answer_enter expectation defers to enter_answer with the request; any other expectation
    // returns its scripted answer.
    return e->enter ? enter_answer(r) : e->answer;
}

std::optional<QString> ScriptedDialogs::text(const DialogRequest& r)
{
    const Expectation* e = take(r);
    if (!e)
        return std::nullopt;
    return e->text_answer;
}

QString ScriptedDialogs::open_file(const DialogRequest& r)
{
    const Expectation* e = take(r);
    if (!e)
        return {};
    // An expectation with no path answers with an empty path.
    return e->text_answer.value_or(QString());
}

QString ScriptedDialogs::save_file(const DialogRequest& r)
{
    const Expectation* e = take(r);
    if (!e)
        return {};
    return e->text_answer.value_or(QString());
}

void ScriptedDialogs::refused_under_lock(const DialogRequest& r)
{
    // Fails the test without using up an expectation, so the queue is unchanged.
    ADD_FAILURE() << describe(r.kind).toStdString() << " title \"" << r.title.toStdString() << "\" text \""
                  << r.text.toStdString() << "\" asked for while a transaction or named lock is held";
}
