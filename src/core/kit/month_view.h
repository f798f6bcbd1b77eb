#pragma once
#include <QCalendarWidget>
#include <QPointer>

class QLineEdit;

// The month calendar a screen keeps hidden over its layout (MonthView1). When
// one of its date boxes gains the focus it shows under a given row of the
// screen with its left edge at that box's, and that box becomes its target; a
// click on a day writes the day into the target as "dd/mm/yyyy", hides the
// calendar and sends picked, after which the screen moves the focus on.
// Focus that comes back from a dialog or a pop-up does not show it.
//
//   MonthView1 = new MonthView(this);
//   MonthView1->attach(tdate, header_row);
//   MonthView1->hide_on_focus(Combo1);
//   connect(MonthView1, &MonthView::picked, this, [this] { g->setFocus(); });
class MonthView : public QCalendarWidget {
    Q_OBJECT
public:
    // A child of `screen`, hidden, floating over the screen's layout.
    explicit MonthView(QWidget* screen);

    // Shows the calendar when `box` gains the focus, under `below` (a row of
    // the screen; the box itself when null), and makes `box` the target.
    void attach(QLineEdit* box, QWidget* below = nullptr);
    // Hides the calendar when `widget` gains the focus.
    void hide_on_focus(QWidget* widget);
    // Shows it for `box` as its focus would.
    void show_for(QLineEdit* box, QWidget* below = nullptr);

    // The date box the calendar fills; nullptr before any box showed it.
    QLineEdit* target() const { return target_; }

signals:
    // A day was written into the target box.
    void picked(QLineEdit* box);

protected:
    // Keeps the calendar under its box when the screen is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(const QDate& date);
    void place();

    QPointer<QLineEdit> target_;
    QPointer<QWidget> below_;
};
