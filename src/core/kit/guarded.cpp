#include "core/kit/guarded.h"

#include "core/kit/dialogs.h"
#include "core/kit/inputs.h"

void show_db_error(const DbError& e)
{
    if (column_refusal_shown(e))
        return;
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
