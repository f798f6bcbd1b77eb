#pragma once
#include <QString>

// The shop-floor logins: the users CUT and STICH go straight to the production
// entry of their stage (Cutting, Stiching) when the main window opens; any
// other user starts at the menu. Registered with the main window at start-up.
void open_start_screen(const QString& user);
