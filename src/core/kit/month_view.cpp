#include "core/kit/month_view.h"

#include "core/kit/focus_events.h"
#include "core/kit/numbers.h"

#include <QEvent>
#include <QLineEdit>

MonthView::MonthView(QWidget* screen) : QCalendarWidget(screen)
{
    setObjectName("MonthView1");
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    hide();
    connect(this, &QCalendarWidget::clicked, this, &MonthView::pick);
    screen->installEventFilter(this);
}

void MonthView::attach(QLineEdit* box, QWidget* below)
{
    on_focus_in(box, [this, box, below] { show_for(box, below); });
}

void MonthView::hide_on_focus(QWidget* widget)
{
    on_focus_in(widget, [this] { hide(); });
}

void MonthView::show_for(QLineEdit* box, QWidget* below)
{
    target_ = box;
    below_ = below ? below : box;
    resize(sizeHint());
    place();
    const QDate typed = parse_date(box->text());
    setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    show();
    raise();
}

void MonthView::place()
{
    QWidget* host = parentWidget();
    if (!target_ || !below_)
        return;
    const int x = target_->mapTo(host, QPoint(0, 0)).x();
    const int y = below_->mapTo(host, QPoint(0, below_->height())).y();
    move(qMax(0, qMin(x, host->width() - width())), y);
}

bool MonthView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) &&
        isVisible())
        place();
    return QCalendarWidget::eventFilter(watched, event);
}

void MonthView::pick(const QDate& date)
{
    if (!target_)
        return;
    target_->setText(date_text(date));
    hide();
    emit picked(target_);
}
