#pragma once
// Dialogs answered without a script and kept, for a test that cannot know
// their words beforehand (the server's or the driver's own, an outcome that
// depends on a cut connection): the test reads back only what it names.

#include "core/kit/dialogs.h"
#include "support/dialog_script.h"

#include <optional>
#include <vector>

// Stands in for the test's scripted dialogs while it lives, then gives them
// back. A message is answered OK, a Yes/No question Yes when `yes_to_questions`
// (otherwise as a message, OK), an input or password box with `typed` (none:
// Cancel), an open-file dialog with `chosen` (empty: Cancel), a save-file
// dialog with Cancel. Every message and open-file dialog is kept in `seen`.
struct KeptDialogs : DialogBackend {
    explicit KeptDialogs(DialogBackend* restore) : previous(restore) { set_dialog_backend(this); }
    ~KeptDialogs() override { set_dialog_backend(previous); }
    KeptDialogs(const KeptDialogs&) = delete;
    KeptDialogs& operator=(const KeptDialogs&) = delete;

    Answer message(const DialogRequest& r) override
    {
        seen.push_back({r.kind, r.title, r.text, r.icon});
        return yes_to_questions && r.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> text(const DialogRequest&) override { return typed; }
    QString open_file(const DialogRequest& r) override
    {
        seen.push_back({r.kind, r.title, r.text, r.icon});
        return chosen;
    }
    QString save_file(const DialogRequest&) override { return {}; }

    std::vector<DialogRecord> seen;
    bool yes_to_questions = false;
    std::optional<QString> typed;
    QString chosen;

private:
    DialogBackend* previous = nullptr;
};
