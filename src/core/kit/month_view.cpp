#include "core/kit/month_view.h"

#include "core/kit/focus_events.h"
#include "core/kit/numbers.h"

#include <QLineEdit>

MonthView::MonthView(QWidget* screen) : QCalendarWidget(screen)
{
    setObjectName("MonthView1");
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    hide();
    connect(this, &QCalendarWidget::clicked, this, &MonthView::pick);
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
    QWidget* host = parentWidget();
    QWidget* row = below ? below : box;
    const int x = box->mapTo(host, QPoint(0, 0)).x();
    const int y = row->mapTo(host, QPoint(0, row->height())).y();
    target_ = box;
    adjustSize();
    resize(sizeHint());
    move(qMax(0, qMin(x, host->width() - width())), y);
    const QDate typed = parse_date(box->text());
    setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    show();
    raise();
}

void MonthView::pick(const QDate& date)
{
    if (!target_)
        return;
    target_->setText(date_text(date));
    hide();
    emit picked(target_);
}
