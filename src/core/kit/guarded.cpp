/*
 * Turns a failed user action into a message: run_guarded catches a DbError and hands it to
 * show_db_error, which first lets the two refusal handlers act and otherwise picks a title and
 * icon by the error's kind; any other exception shows its what() text under "Error".
 */
#include "core/kit/guarded.h"

#include "core/data/row_stamp.h"

#include "core/kit/dialogs.h"
#include "core/kit/inputs.h"

void show_db_error(const DbError& e)
{
    // When either handler reports true, the error is done with and no further box follows.
    if (removed_entry_shown(e) || column_refusal_shown(e))
        return;
    if (dynamic_cast<const RecordChanged*>(&e)) {
        message_box(e.server_message, "Not Saved", Icon::Information);
        return;
    }
    switch (e.fault) {
    case DbFault::ConnectionLost:
        message_box(e.server_message, "Connection Lost", Icon::Error);
        return;
    case DbFault::OutcomeUnknown:
        message_box(e.server_message, "Save Not Confirmed", Icon::Warning);
        return;
    case DbFault::Busy:
        message_box(e.server_message, "Busy", Icon::Information);
        return;
    case DbFault::Full:
        message_box(e.server_message, "Database Full", Icon::Error);
        return;
    case DbFault::ValueNotHeld:
        message_box(e.server_message, "Value Not Stored", Icon::Error);
        return;
    case DbFault::Failed:
        break;
    }
    message_box(e.server_message, "Database Error", Icon::Error);
}

void run_guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& e) {
        show_db_error(e);
    } catch (const std::exception& e) {
        message_box(QString::fromUtf8(e.what()), "Error", Icon::Error);
    }
}
