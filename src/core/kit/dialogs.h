#pragma once
#include <QString>
#include <optional>

class QWidget;

// Every message box, question, input box and file dialog of the program goes
// through here; nothing else calls QMessageBox. Tests install a scripted backend
// that answers each dialog in turn and records it.
//
// No dialog is shown while a transaction or a named lock is open on the
// connection (holds_database_locks()): another workstation would wait on
// those locks for as long as the dialog stays open. Such a request is a fault
// of the screen: the backend is told (a test backend fails the test), the
// fault is logged, and a DbError is thrown instead of showing anything, so the
// action's transaction rolls back, its locks are let go and the user is told
// after that that nothing was saved. A screen saves in the order claim,
// write, commit, release, then tell (doc_save.h).

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

enum class DialogKind { Message, Input, Password, OpenFile, SaveFile };

struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    QString text;     // message text or prompt
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    QString initial;  // input box default text, file dialog folder, or suggested file to save
    QString filter;   // file dialog filter
    QWidget* parent = nullptr;  // the window the dialog opens over (see dialog_parent)
    // The button Enter presses; Yes (or OK) when not said.
    std::optional<Answer> default_answer;
};

// The answer Enter gives to a message box: its default button.
Answer enter_answer(const DialogRequest& request);

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual Answer message(const DialogRequest& request) = 0;
    // nullopt when cancelled
    virtual std::optional<QString> text(const DialogRequest& request) = 0;
    // empty when cancelled
    virtual QString open_file(const DialogRequest& request) = 0;
    // empty when cancelled
    virtual QString save_file(const DialogRequest& request) = 0;
    // A dialog asked for while database locks were held; it is not shown.
    virtual void refused_under_lock(const DialogRequest&) {}
};

// The text of the error a dialog asked for under a database lock throws.
inline const char* const DIALOG_UNDER_LOCK_TEXT =
    "The program tried to show a message while it held a database lock. This action was not saved.";

// The window a dialog opens over: an open modal dialog, else the window last
// brought to the front (note_front_window) while the user has not gone to
// another one since, else the active window. A screen opened by another (a
// drill-down) is shown before its own activation arrives from the window
// system; its messages still open over it, not behind it.
QWidget* dialog_parent();
// The screen host tells which window it has just shown and raised.
void note_front_window(QWidget* window);

// The backend in use; nullptr restores the real dialogs.
void set_dialog_backend(DialogBackend* backend);
DialogBackend* dialog_backend();

Answer message_box(const QString& text, const QString& title, Icon icon = Icon::None,
                   Buttons buttons = Buttons::Ok);
// Yes/No question; true for Yes.
bool ask_yes_no(const QString& text, const QString& title, Icon icon = Icon::None);
// Yes/No question before something is deleted; No is the default button, so
// Enter (or Escape) deletes nothing. True for Yes.
bool ask_delete(const QString& text, const QString& title, Icon icon = Icon::None);
std::optional<QString> input_box(const QString& prompt, const QString& title,
                                 const QString& initial = {});
std::optional<QString> password_box(const QString& prompt, const QString& title);
// Empty when the user cancels.
QString open_file_dialog(const QString& title, const QString& filter, const QString& folder = {});
// The file to write; empty when the user cancels. `suggested` is the folder or
// file name the dialog starts on. The caller asks before it replaces a file.
QString save_file_dialog(const QString& title, const QString& filter, const QString& suggested = {});
