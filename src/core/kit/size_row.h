#pragma once
#include "core/kit/number_box.h"
#include "core/data/sizes.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class EnterChain;

// One size box of a SizeRow: its name, the caption above it, and whether the
// box (with its caption) is kept hidden.
struct SizeBox {
    QString name;
    QString caption;
    bool hidden = false;
};

// A row of size boxes (XS S M L XL XXL XXXL FS, or any list of boxes a screen
// gives, some of them hidden), captions above them, and a read-only total box
// beside them that shows, as the user types, the exact sum of the shown boxes
// in plain number text ("0" when all are empty). Enter moves to the
// next shown box (Enter in the last one leaves the focus there unless an
// EnterChain of the screen carries on), Up to the previous one (never before the first).
//
// The screen names the boxes: new SizeRow({"s1_0", ..., "s1_7"}, "tqty", this);
// with hidden boxes: new SizeRow(boxes, "tqty", this), boxes a list of SizeBox.
class SizeRow : public QWidget {
    Q_OBJECT
public:
    // Declares every box a Size number box ("Size XS" ...) read by the buttons.
    void declare(const QList<QAbstractButton*>& checked_by, Negative negative = Negative::Refused);
    // The same, each box stored in its column of `table`, first box first
    // ("pack_det", {"xs", "s", ...}): a fraction into a whole-number column is refused.
    void declare(const QString& table, const QStringList& columns, const QList<QAbstractButton*>& checked_by,
                 Negative negative = Negative::Refused);

    // The count of the standard row of eight.
    static constexpr int COUNT = SIZE_COUNT;
    // "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"
    static const QStringList CAPTIONS;

    // The eight standard boxes (XS first) named by the screen, and the total box, captioned "Tot Pc".
    SizeRow(const QStringList& box_names, const QString& total_name, QWidget* parent = nullptr);
    // Any list of boxes, hidden ones included, and the total box.
    SizeRow(const QList<SizeBox>& boxes, const QString& total_name, QWidget* parent = nullptr);

    // The eight standard boxes with these names, followed by `hidden` boxes (names and captions).
    static QList<SizeBox> standard_boxes(const QStringList& names, const QList<SizeBox>& hidden = {});

    // The number of boxes, hidden ones included.
    int count() const { return int(boxes_.size()); }
    // The figure of every box exactly (0 for a blank box or text that is no
    // number), first box first; what is stored is texts().
    QList<Decimal> figures() const;
    // The figure of every box exactly as typed, in plain decimal text ("0"
    // for a blank box), first box first: what a save binds (Field::value).
    QStringList texts() const;
    // The sum of the shown boxes, exactly; nullopt when the sum passes the
    // 38 digits a figure holds (no size column takes it: refused when stored).
    std::optional<Decimal> total() const;
    // total() in plain decimal text, empty when there is none: what the
    // total box shows.
    QString total_text() const;
    // Empties every box and the total box.
    void clear();

    // Box i (0 = the first); nullptr when there is none.
    QLineEdit* box(int i) const { return boxes_.value(i); }
    const QList<QLineEdit*>& boxes() const { return boxes_; }
    bool is_hidden(int i) const { return hidden_.value(i, false); }
    QLineEdit* total_box() const { return total_box_; }
    // The caption over the total box ("Tot Pc" unless the screen names its figure otherwise).
    void set_total_caption(const QString& caption);

signals:
    // A box changed (typed or set); the total box is up to date.
    void changed();

private:
    void build(const QList<SizeBox>& boxes, const QString& total_name);
    void update_total();

    QList<QLineEdit*> boxes_;
    QList<Field*> fields_;  // the boxes' fields once declared, box by box
    QList<bool> hidden_;
    QStringList captions_;
    QLineEdit* total_box_ = nullptr;
    QLabel* total_caption_ = nullptr;
    EnterChain* keys_ = nullptr;
};
