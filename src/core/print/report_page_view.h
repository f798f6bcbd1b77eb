#pragma once
#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>

#include <vector>

class ReportPages;

// The pages of a print on screen, one below the other, each as wide as the
// view. A page is drawn from the laid-out report only when it comes into
// sight, so a long print shows its first page at once and the others as the
// user pages down (Page Up, Page Down, Home, End, the arrows and the wheel).
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(const ReportPages& pages, QWidget* parent = nullptr);

    int page_count() const;
    // The page at the top of the view, from 0; the last page when the view
    // is scrolled to its end.
    int current_page() const;
    void show_page(int index);
    // The pages of its print painted so far, in this view or elsewhere (a
    // page drawn again after the view's width changed counts again).
    int pages_drawn() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The page's size on screen, and the distance from one page's top to the next.
    QSize page_size() const;
    int pitch() const;
    const QImage& page_image(int index);
    void update_scroll_range();

    const ReportPages& pages_;
    // The pages drawn at the view's present width, the last few seen.
    QHash<int, QImage> drawn_;
    std::vector<int> seen_;
    int top_page_ = 0;
};
