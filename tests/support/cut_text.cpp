/*
 * Checks a filled window for text its controls cannot show whole, and returns one readable fault
 * line per problem. cut_text_faults first walks every visible Grid. It measures each cell's text
 * against its column width with cell_room_needed, and lets a too-long name pass only when
 * tooltip_of reads the same text back from the cell's tooltip. It then walks every control that
 * checked_control accepts, measuring line edits and non-editable combo boxes that hold a date,
 * figure or code, and plain labels without word wrap. date_or_figure and is_code decide which
 * texts must show whole, and describe names each control in the fault text.
 */
#include "support/cut_text.h"

#include "core/kit/grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <cmath>

// Walks the caption once, keeping each character except a marking "&". For example, "Sa&ve &&
// Exit" gives "Save & Exit".
QString shown_with_access_key(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // When "&" has a character after it, the index steps onto that character, so it is
        // appended whatever it is (a second "&" included); a final lone "&" marks nothing and is
        // dropped.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        // An unnamed control is told by its caption and the named panel it is on.
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        // For example, an unnamed QPushButton with text "OK" on a panel named "frame1" is
        // described as QPushButton "OK" on frame1.
        name = QString(w->metaObject()->className()) + (text.isEmpty() ? QString() : " \"" + text + "\"");
        // The walk stops at the first named ancestor and never passes the window, so only the
        // nearest named panel is given.
        for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                name += " on " + p->objectName();
                break;
            }
    }
    return name;
}

bool checked_control(const QWidget* w, const QWidget* window)
{
    // A control that is a window of its own is left to be checked as its own window, and a control
    // hidden within the window shows nothing to cut.
    if (w->isWindow() || !w->isVisibleTo(window))
        return false;
    // Any QAbstractScrollArea between the control and the window excludes it, so controls inside
    // item views and other scroll areas are left out.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return false;
    return true;
}

bool is_code(const QString& text)
{
    static const QRegularExpression blank("\\s");
    static const QRegularExpression digit("[0-9]");
    const QString t = text.trimmed();
    // "JC-04001" qualifies, "Job 4" fails on its blank, "ABC" fails for want of a digit, and an
    // empty or all-blank text is never a code.
    return !t.isEmpty() && !t.contains(blank) && t.contains(digit);
}

namespace {

// The tooltip the cell shows when the mouse rests on it (empty for none).
QString tooltip_of(QTableView* g, int row, int col)
{
    const QModelIndex index = g->model()->index(row, col);
    // The cell is scrolled into view first, so its visual rect lies inside the viewport and the
    // help event lands on it.
    g->scrollTo(index);
    const QPoint at = g->visualRect(index).center();
    // A ToolTip help event at the cell's centre, carrying its global position too, is sent to the
    // viewport as a resting mouse would send it.
    QHelpEvent rest(QEvent::ToolTip, at, g->viewport()->mapToGlobal(at));
    QApplication::sendEvent(g->viewport(), &rest);
    // A cell with nothing to tell leaves the event unhandled.
    const QString shown = rest.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    // The tooltip is hidden again so that the next cell's check cannot read this one's text.
    QToolTip::hideText();
    return shown;
}

// Px a grid cell needs for its text: the grid's delegate draws it inside the
// style's focus margin on each side, and the grid line takes one pixel.
int cell_room_needed(const QTableView* g, const QString& text)
{
    int widest = 0;
    const QFontMetricsF metrics(g->font());
    // Each line of a multi-line text is measured and the widest counts, rounded up to whole
    // pixels.
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(line))));
    // For example, a widest line of 80 px with a focus margin of 2 gives a margin of 3; with the
    // grid shown the cell needs 80 + 6 + 1 = 87 px.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    return widest + 2 * margin + (g->showGrid() ? 1 : 0);
}

// The same measure as cell_room_needed without margins, used for line edits, combo boxes and
// labels.
int text_width(const QFont& font, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, int(std::ceil(QFontMetricsF(font).horizontalAdvance(line))));
    return widest;
}

} // namespace

// A date or a figure: what a cell or box must show whole (a name may run on
// past its box when it ends in "…" and shows whole in its tooltip).
bool date_or_figure(const QString& text)
{
    // Matches, with optional blanks around it, either a signed number with comma groups, an
    // optional decimal part and an optional "%", or d/m/yyyy with one- or two-digit day and month.
    // "1,250.50" and "05/01/2027" match; "1.5.2" does not.
    static const QRegularExpression pattern(
        R"(^\s*([-+]?[0-9][0-9,]*(\.[0-9]+)?%?|[0-9]{1,2}/[0-9]{1,2}/[0-9]{4})\s*$)");
    return pattern.match(text).hasMatch();
}

QStringList cut_text_faults(QWidget* window)
{
    QStringList faults;
    for (Grid* g : window->findChildren<Grid*>()) {
        if (!g->isVisibleTo(window))
            continue;
        const auto* cells = qobject_cast<const GridModel*>(g->model());
        // Rows below caption_rows hold data; a model that is not a GridModel is taken to have one
        // caption row.
        const int caption_rows = cells ? cells->caption_rows() : 1;
        for (int c = 0; c < g->columnCount(); ++c) {
            // A hidden or zero-width column shows nothing, so there is nothing in it to cut.
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                continue;
            // At most the first 200 rows of each column are checked.
            for (int r = 0; r < std::min(g->rowCount(), 200); ++r) {
                const QString text = g->text(r, c);
                // Hidden rows and blank cells are skipped before anything is measured.
                if (g->isRowHidden(r) || text.trimmed().isEmpty())
                    continue;
                const int needed = cell_room_needed(g, text);
                if (needed <= g->columnWidth(c))
                    continue;
                // A name may be cut when its whole text shows as the cell's tooltip.
                const bool name = r >= caption_rows && !date_or_figure(text) && !is_code(text);
                if (name && !text.contains('\n')) {
                    const QString tip = tooltip_of(g, r, c);
                    if (tip != text) {
                        faults << describe(g) + QString(" cell (%1, %2) cuts the name \"%3\" and its tooltip shows \"%4\"")
                                                    .arg(r)
                                                    .arg(c)
                                                    .arg(text, tip);
                        // The break leaves the column after its first fault, so each column
                        // reports at most one cut cell.
                        break;
                    }
                    // A cut name whose tooltip gives its whole text is allowed, and the next row
                    // is checked.
                    continue;
                }
                {
                    // The text in row 0 of the column is given as the column's caption in the
                    // message.
                    faults << describe(g) + QString(" cell (%1, %2) \"%3\" needs %4 px, its column \"%5\" is %6 px")
                                                .arg(r)
                                                .arg(c)
                                                .arg(text)
                                                .arg(needed)
                                                .arg(g->text(0, c))
                                                .arg(g->columnWidth(c));
                    break;
                }
            }
        }
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!checked_control(w, window))
            continue;
        // Password boxes are never checked, and a box is checked only when it holds a date, a
        // figure or a code.
        if (auto* e = qobject_cast<QLineEdit*>(w);
            e && e->echoMode() == QLineEdit::Normal && (date_or_figure(e->text()) || is_code(e->text()))) {
            // The frame option is built from the edit's own frame width and state, so the style
            // returns the contents rect for this edit; its text margins are then removed.
            QStyleOptionFrame option;
            option.initFrom(e);
            option.rect = e->rect();
            option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
            option.midLineWidth = 0;
            option.state |= QStyle::State_Sunken;
            option.features = QStyleOptionFrame::None;
            const QRect contents =
                e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).marginsRemoved(e->textMargins());
            // For example, a contents rect 100 px wide leaves 96 px of room.
            const int room = contents.width() - 2 * 2;  // the line edit's own margin on each side
            const int needed = text_width(e->font(), e->text());
            if (needed > room)
                faults << describe(e) + QString(" shows \"%1\" in %2 px, it needs %3 px").arg(e->text()).arg(room).arg(needed);
        }
        // Only a non-editable combo showing a code is checked; its room is the style's edit-field
        // rect less 2 px on each side.
        if (auto* b = qobject_cast<QComboBox*>(w); b && !b->isEditable() && is_code(b->currentText())) {
            QStyleOptionComboBox option;
            option.initFrom(b);
            option.editable = false;
            const int room =
                b->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, b).width() - 2 * 2;
            const int needed = text_width(b->font(), b->currentText());
            if (needed > room)
                faults << describe(b) + QString(" shows \"%1\" in %2 px, it needs %3 px").arg(b->currentText()).arg(room).arg(needed);
        }
        // Labels that wrap, show a pixmap or are empty are skipped.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty()) {
            // Rich-text labels are measured but never reported, because text_width would count
            // their markup as shown characters.
            const bool rich = l->textFormat() == Qt::RichText ||
                              (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            // A label with a buddy shows its caption without access-key markers, so that shown
            // text is what gets measured.
            const QString shown = l->buddy() ? shown_with_access_key(l->text()) : l->text();
            // For example, a contents rect of 120 px with margin 2 and indent -1 gives 116 px; a
            // negative indent counts as 0.
            const int room = l->contentsRect().width() - 2 * l->margin() - std::max(l->indent(), 0);
            const int needed = text_width(l->font(), shown);
            if (!rich && needed > room)
                faults << describe(l) + QString(" shows \"%1\" in %2 px, it needs %3 px").arg(shown).arg(room).arg(needed);
        }
    }
    return faults;
}
