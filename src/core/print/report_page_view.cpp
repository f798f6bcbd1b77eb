#include "core/print/report_page_view.h"

#include "core/print/report_pages.h"
#include "core/print/report_rows.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int GAP = 12;          // around and between the pages, in pixels
constexpr int MIN_WIDTH = 200;   // of a page on screen
constexpr int PAGES_KEPT = 8;    // drawn pages kept for paging back and forth
}

ReportPageView::ReportPageView(const ReportPages& pages, QWidget* parent) : QAbstractScrollArea(parent), pages_(pages)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    update_scroll_range();
}

int ReportPageView::page_count() const
{
    return pages_.page_count();
}

QSize ReportPageView::page_size() const
{
    const QSizeF paper = pages_.paper_size();
    const int width = std::max(MIN_WIDTH, viewport()->width() - 2 * GAP);
    return QSize(width, qRound(width * paper.height() / paper.width()));
}

int ReportPageView::pitch() const
{
    return page_size().height() + GAP;
}

int ReportPageView::current_page() const
{
    // Scrolled to the end, the last page is in sight, though a view taller
    // than a page (pages across) never brings it to the top.
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() >= bar->maximum())
        return std::max(0, page_count() - 1);
    return std::clamp(bar->value() / pitch(), 0, std::max(0, page_count() - 1));
}

void ReportPageView::show_page(int index)
{
    verticalScrollBar()->setValue(std::clamp(index, 0, std::max(0, page_count() - 1)) * pitch());
}

void ReportPageView::update_scroll_range()
{
    const int total = GAP + page_count() * pitch();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, total - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(1, viewport()->height() / 20));
}

int ReportPageView::pages_drawn() const
{
    return pages_.pages_painted();
}

const QImage& ReportPageView::page_image(int index)
{
    seen_.erase(std::remove(seen_.begin(), seen_.end(), index), seen_.end());
    seen_.push_back(index);
    auto it = drawn_.find(index);
    if (it != drawn_.end())
        return *it;
    while (int(seen_.size()) > PAGES_KEPT) {
        drawn_.remove(seen_.front());
        seen_.erase(seen_.begin());
    }
    const QSize size = page_size() * devicePixelRatioF();
    QImage image(size, QImage::Format_RGB32);
    // At the layout's resolution, so that text the page sets in points comes
    // out as on paper; the painter scales the page to the image.
    const int per_metre = qRound(REPORT_LAYOUT_DPI / 0.0254);
    image.setDotsPerMeterX(per_metre);
    image.setDotsPerMeterY(per_metre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double scale = size.width() / pages_.paper_size().width();
        painter.scale(scale, scale);
        pages_.paint_sheet(painter, index);
    }
    image.setDevicePixelRatio(devicePixelRatioF());
    return *drawn_.insert(index, image);
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QSize size = page_size();
    const int left = std::max(GAP, (viewport()->width() - size.width()) / 2);
    const int top = verticalScrollBar()->value();
    const QRect shown = event->rect();
    for (int i = std::max(0, (top + shown.top() - GAP) / pitch()); i < page_count(); ++i) {
        const QRect page(left, GAP + i * pitch() - top, size.width(), size.height());
        if (page.top() > shown.bottom())
            break;
        if (!page.intersects(shown))
            continue;
        painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
        painter.drawImage(page.topLeft(), page_image(i));
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!drawn_.isEmpty() && drawn_.begin()->size() != page_size() * devicePixelRatioF()) {
        drawn_.clear();
        seen_.clear();
    }
    // The page at the top stays there.
    const int page = top_page_;
    update_scroll_range();
    show_page(page);
}

void ReportPageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        show_page(current_page() + 1);
        return;
    case Qt::Key_PageUp: {
        // To the top of the page at the top of the view, or of the one
        // before when its top is there already.
        const int value = verticalScrollBar()->value();
        const int top = value / pitch();
        show_page(current_page() > top || value % pitch() ? top : top - 1);
        return;
    }
    case Qt::Key_Home:
        show_page(0);
        return;
    case Qt::Key_End:
        show_page(page_count() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ReportPageView::scrollContentsBy(int, int)
{
    top_page_ = current_page();
    viewport()->update();
}
