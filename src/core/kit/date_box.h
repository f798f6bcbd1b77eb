#pragma once
#include <QDate>
#include <QLineEdit>

class Field;

class QCalendarWidget;
class QFrame;

// A text box for a date typed as "dd/mm/yyyy", with a pop-up month calendar.
// Only the small button at the box's right edge, F4 and Alt+Down open the
// calendar (never the focus arriving), and it closes when the focus leaves it
// and the box, or the box is hidden;
// choosing a day (click, or Enter on the keyboard) writes it as "dd/mm/yyyy",
// closes the calendar, gives the focus back to the box and sends date_picked.
// Escape closes the calendar without a change. Nothing is refused while
// typing: the screen checks is_valid() before it saves.
//
// It is a QLineEdit itself, so its object name is the screen's name for the
// date box, control<QLineEdit>(screen, "tdate") finds it, and an EnterChain
// treats it like any text box.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    ~DateBox() override;

    // True when the text is a real date written "dd/mm/yyyy".
    bool is_valid() const;
    // The date typed; an invalid QDate when is_valid() is false.
    QDate date() const;
    // Writes the date as "dd/mm/yyyy" (empties the box for an invalid date).
    void set_date(const QDate& date);

    // Wide enough for a whole "dd/mm/yyyy" beside the calendar button.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Opens the calendar below the box, on the typed date or else today.
    void show_calendar();
    // Closes the calendar without choosing a day.
    void hide_calendar();
    bool calendar_open() const;
    // The calendar of the pop-up (for tests and for screens that limit the range).
    QCalendarWidget* calendar();

signals:
    // A day was chosen in the calendar; the box already shows it.
    void date_picked(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build_popup();
    void pick(const QDate& date);

    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

// Checks a date box before a save: when it holds no valid date, tells the user
// which box is refused ("Invalid <caption> in format DD/MM/YYYY", title "Date not
// valid"), puts the focus on it and returns false.
bool date_accepted(const Field& box, const QString& caption = QStringLiteral("Date"));
