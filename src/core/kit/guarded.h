#pragma once
#include "core/data/db.h"

#include <functional>

// Shows a failed statement to the user: "Database Error" with the error icon
// for a refused statement; a lost connection ("Connection Lost"), a save the
// server did not confirm ("Save Not Confirmed", warning), a busy lock
// ("Busy", information), a full server ("Database Full") and a value its
// column cannot hold ("Value Not Stored") under titles of their own.
void show_db_error(const DbError& e);

// Runs a user action; a DbError (or any other exception) is shown through the
// dialog layer and the action stops, while the program keeps running.
void run_guarded(const std::function<void()>& action);

// Wraps an action for a signal connection: connect(b, &QPushButton::clicked, this, guarded([this] { save(); }));
template <class F>
std::function<void()> guarded(F f)
{
    return [f]() { run_guarded(f); };
}
