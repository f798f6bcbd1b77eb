/*
 * Holds the factories by name and the one live instance per name, both in function-local static
 * hashes, and runs each screen's life. open_screen builds the screen through its factory, hands
 * over the set and runs load; show_screen then shows and activates it; close_screen hides and
 * deletes it. Instances are held as QPointer, so a screen destroyed by its own close
 * (WA_DeleteOnClose) reads as null and is dropped at the next lookup.
 */
#include "core/kit/guarded.h"
#include "core/app/screen_host.h"
#include "core/kit/dialogs.h"
#include "core/kit/fit.h"

#include "core/data/db.h"
#include "core/kit/focus_events.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace {
QHash<QString, ScreenFactory>& factories()
{
    static QHash<QString, ScreenFactory> f;
    return f;
}
QHash<QString, QPointer<Screen>>& instances()
{
    static QHash<QString, QPointer<Screen>> i;
    return i;
}
std::function<void(int)> quit_handler;
} // namespace

void register_screen(const QString& name, ScreenFactory factory)
{
    factories().insert(name, std::move(factory));
}

void register_screen(const QString& name, std::function<Screen*()> factory)
{
    // The wrapped factory ignores the set; the screen still gets it through hand_over_ before its
    // load.
    register_screen(name, [factory = std::move(factory)](const HandOver&) { return factory(); });
}

void unregister_screen(const QString& name)
{
    factories().remove(name);
}

bool screen_available(const QString& name)
{
    return factories().contains(name);
}

Screen* find_screen(const QString& name)
{
    auto it = instances().find(name);
    if (it == instances().end())
        return nullptr;
    if (it.value().isNull()) {
        instances().erase(it);
        return nullptr;
    }
    return it.value().data();
}

void close_screen(const QString& name)
{
    if (Screen* s = find_screen(name)) {
        instances().remove(name);
        mark_window_closing(s);
        s->hide();
        delete s;
    }
}

void close_all_screens()
{
    // The names are copied first because close_screen removes entries from the hash being walked.
    const QStringList names = instances().keys();
    for (const QString& n : names)
        close_screen(n);
}

Screen* open_screen(const QString& name, const HandOver& set)
{
    if (Screen* s = find_screen(name)) {
        // Same mode: the existing instance is kept and only its set is replaced; neither the
        // factory nor load runs again.
        if (s->mode() == set.mode) {
            s->hand_over_ = set;
            return s;
        }
        bool may_close = true;
        run_guarded([&] { may_close = s->may_close_for_new_mode(); });
        if (!may_close) {
            // The user keeps the open screen: it comes to the front unchanged.
            s->raise();
            s->activateWindow();
            return nullptr;
        }
        close_screen(name);
    }
    auto f = factories().constFind(name);
    if (f == factories().constEnd())
        return nullptr;
    // Building a screen may read from the server, as its load does: a failure
    // is shown and the screen stays closed, the program keeps running.
    Screen* s = nullptr;
    run_guarded([&] { s = f.value()(set); });
    if (!s)
        return nullptr;
    // Set again after construction so that a factory that ignored the set still leaves hand_over()
    // filled before load.
    s->hand_over_ = set;
    instances().insert(name, s);
    bool loaded = false;
    run_guarded([&] { loaded = s->load(); });
    if (!loaded) {
        // A refused load closes and deletes the half-opened screen, so the next open builds it
        // afresh.
        close_screen(name);
        return nullptr;
    }
    return s;
}

Screen* show_screen(const QString& name, const HandOver& set)
{
    Screen* s = open_screen(name, set);
    if (!s)
        return nullptr;
    // activate may close and destroy the screen, so the guard makes the return nullptr rather than
    // a pointer to a destroyed screen.
    QPointer<Screen> guard(s);
    keep_free_space_below(s->layout());
    s->showMaximized();
    s->raise();
    s->activateWindow();
    note_front_window(s);
    s->mark_active();
    s->run_activate(Screen::Activation::Opened);
    return guard.data();
}

void quit_program(int status)
{
    // With a handler set (tests), the application loop is not told to exit.
    if (quit_handler) {
        quit_handler(status);
        return;
    }
    QCoreApplication::exit(status);
}

void set_quit_handler(std::function<void(int)> handler)
{
    quit_handler = std::move(handler);
}
