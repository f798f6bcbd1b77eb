#include "core/kit/date_box.h"

#include "core/kit/dialogs.h"
#include "core/kit/fields.h"
#include "core/kit/form_builder.h"
#include "core/kit/numbers.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The pop-up frame; Escape closes it.
class CalendarPopup : public QFrame {
public:
    explicit CalendarPopup(QWidget* parent) : QFrame(parent, Qt::Popup)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        QFrame::keyPressEvent(event);
    }
};

} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    // A date box is as wide as a date, wherever it stands.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QAction* open = addAction(standard_icon(this, QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(tr("Calendar"));
    connect(open, &QAction::triggered, this, &DateBox::show_calendar);
}

// The calendar's focus watch reads this box: it stops before the box is
// taken apart, since destroying the calendar moves the focus once more.
DateBox::~DateBox()
{
    if (popup_)
        disconnect(qApp, nullptr, popup_, nullptr);
}

QSize DateBox::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    // The text, the button (an icon with its margins), the frame and the text margins.
    const int button = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 8;
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 8;
    size.setWidth(fontMetrics().horizontalAdvance("00/00/00000") + button + frame);
    return size;
}

QSize DateBox::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

bool DateBox::is_valid() const
{
    return is_valid_date(text());
}

QDate DateBox::date() const
{
    return parse_date(text());
}

void DateBox::set_date(const QDate& date)
{
    setText(date_text(date));
}

void DateBox::build_popup()
{
    if (popup_)
        return;
    popup_ = new CalendarPopup(this);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setGridVisible(true);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateBox::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateBox::pick);
    // The calendar belongs to the box: when the focus goes anywhere else (a
    // screen moving it on, a click elsewhere), the calendar closes.
    connect(qApp, &QApplication::focusChanged, popup_, [this](QWidget*, QWidget* now) {
        if (calendar_open() && now && now != this && !popup_->isAncestorOf(now))
            hide_calendar();
    });
}

QCalendarWidget* DateBox::calendar()
{
    build_popup();
    return calendar_;
}

void DateBox::show_calendar()
{
    build_popup();
    const QDate d = date();
    calendar_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateBox::hide_calendar()
{
    if (popup_)
        popup_->hide();
}

bool DateBox::calendar_open() const
{
    return popup_ && popup_->isVisible();
}

void DateBox::pick(const QDate& date)
{
    // A double-click sends both clicked and activated: take the day once.
    if (!calendar_open())
        return;
    popup_->hide();
    set_date(date);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    emit date_picked(date);
}

void DateBox::hideEvent(QHideEvent* event)
{
    hide_calendar();
    QLineEdit::hideEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const bool f4 = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
    const bool alt_down = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (f4 || alt_down) {
        show_calendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool date_accepted(const Field& box, const QString& caption)
{
    if (is_valid_date(box.text()))
        return true;
    message_box("Invalid " + caption + " in format DD/MM/YYYY", "Date not valid", Icon::Information);
    box.box()->setFocus(Qt::OtherFocusReason);
    return false;
}
