#pragma once
#include "core/app/hand_over.h"

#include <QString>
#include <QWidget>

// Base of every screen: a maximised, modeless top-level window with one
// instance per process (see screen_host.h). A screen is read top to bottom:
// its constructor builds the controls, load() runs once when it is opened and
// activate() whenever it is shown or the user comes back to it.
class Screen : public QWidget {
    Q_OBJECT
public:
    // A screen that builds its controls for its job (the tables its boxes
    // store into) takes its set here; it is hand_over() from then on.
    explicit Screen(const QString& name, const HandOver& set = {});

    // Runs once, right after the screen is created. Return false to stop
    // opening it (the screen has told the user why); it is then closed again.
    virtual bool load() { return true; }

    // Why activate() runs: an opener showed the screen (a menu command, a
    // button of another screen), or the user came back to it from another
    // window of the program.
    enum class Activation { Opened, Returned };

    // Runs when an opener shows the screen and when the user switches to it
    // from another window of the program; not when one of the screen's own
    // dialogs or pop-ups closes. activation() tells which of the two it is.
    virtual void activate() {}

    // The reason of the activate() running now (or that ran last).
    Activation activation() const { return activation_; }

    // Asked before the host closes the screen to load it afresh in another
    // mode. A screen holding typed input that would be lost asks the user and
    // returns false to stay open in its own mode.
    virtual bool may_close_for_new_mode() { return true; }

    // What the opener handed over (hand_over.h): given to the constructor
    // (when the screen takes it there) and before load(), and again each time
    // an opener shows the screen, before activate().
    const HandOver& hand_over() const { return hand_over_; }
    // The mode the opener gave (a table name, stage, ...); empty for screens with one mode.
    const QString& mode() const { return hand_over_.mode; }

    // The Exit button: closes the screen and destroys the instance.
    void exit_screen();

    // Used by the host when it shows the screen and runs activate() itself.
    void mark_active() { logically_active_ = true; }
    // Runs activate() for this reason, guarded.
    void run_activate(Activation reason);

protected:
    bool event(QEvent* e) override;
    // Exit and the window's close button always close the screen; from the
    // start of the close no focus-out check of its boxes runs (focus_events.h).
    void closeEvent(QCloseEvent* e) override;

private:
    friend Screen* open_screen(const QString&, const HandOver&);
    HandOver hand_over_;
    bool logically_active_ = false;
    Activation activation_ = Activation::Opened;
};
