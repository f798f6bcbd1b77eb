#pragma once
#include <QString>

// The shop-floor logins: a user a stage names as its start user (the stage
// table's start_user) goes straight to the production entry of that stage
// when the main window opens; any other user starts at the menu. Registered with the main window at start-up.
void open_start_screen(const QString& user);
