#pragma once
#include "core/app/screen.h"

#include <QString>
#include <functional>

// One instance per screen. open_screen creates a screen that is not open and
// runs its load once; show_screen also shows it maximised, brings it to the
// front and runs its activate. A screen open in another mode is closed and
// loaded afresh in the new one, so it never shows one table and writes another.

// A screen is made for the set it is opened with: the factory hands the set
// to a constructor that builds from it; a screen whose controls are the same
// for every job registers a factory without it and reads its set from load().
using ScreenFactory = std::function<Screen*(const HandOver& set)>;

void register_screen(const QString& name, ScreenFactory factory);
void register_screen(const QString& name, std::function<Screen*()> factory);
void unregister_screen(const QString& name);
bool screen_available(const QString& name);

// The open instance, creating and loading it (hidden) when needed; nullptr when
// its load stopped, or when it is open in another mode and chose to stay so
// (Screen::may_close_for_new_mode; it is then brought to the front as it is).
// The screen is made for `set` (its factory) and has it before its load; a
// screen already open in the same mode is given it in place of the one it had.
Screen* open_screen(const QString& name, const HandOver& set = {});
// open_screen, then show maximised, raise, and activate; nullptr when open_screen gives none.
Screen* show_screen(const QString& name, const HandOver& set = {});
// The open instance or nullptr.
Screen* find_screen(const QString& name);
void close_screen(const QString& name);
void close_all_screens();

template <class T>
T* screen_as(const QString& name)
{
    return dynamic_cast<T*>(find_screen(name));
}

// Ends the program at once; the open screens run no closing step of their own.
void quit_program(int status = 0);
// Tests replace what quit_program does.
void set_quit_handler(std::function<void(int)> handler);
