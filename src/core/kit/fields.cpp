#include "core/kit/fields.h"


#include "core/kit/columns.h"
#include "core/kit/item_combo.h"
#include "core/kit/numbers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <vector>

// The fields of the boxes declared while a window was their window: a child
// of that window (a screen, or a panel built before it was placed), so the
// fields go with it.
class FieldRegistry : public QObject {
public:
    static constexpr const char* NAME = "kit_fields";

    explicit FieldRegistry(QWidget* host) : QObject(host) { setObjectName(NAME); }

    static FieldRegistry* on(const QWidget* host)
    {
        for (QObject* child : host->children())
            if (child->objectName() == QLatin1String(NAME))
                if (auto* r = dynamic_cast<FieldRegistry*>(child))
                    return r;
        return nullptr;
    }

    Field* find(const QWidget* box) const
    {
        auto it = index_.constFind(box);
        return it == index_.constEnd() ? nullptr : it.value();
    }

    Field& add(QWidget* box)
    {
        fields_.push_back(std::unique_ptr<Field>(new Field(box)));
        Field* f = fields_.back().get();
        index_.insert(box, f);
        connect(box, &QObject::destroyed, this, [this, box] { drop(box); });
        return *f;
    }

    void append_to(QList<Field*>& out) const
    {
        for (const auto& f : fields_)
            out << f.get();
    }

private:
    void drop(const QObject* box)
    {
        index_.remove(static_cast<const QWidget*>(box));
        fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                                     [box](const auto& f) { return f->box() == box; }),
                      fields_.end());
    }

    std::vector<std::unique_ptr<Field>> fields_;
    QHash<const QWidget*, Field*> index_;
};

namespace {

// The field a declaration made on a box, or nullptr: a declaration of a box
// already declared adds to its field.
Field* registered(const QWidget* box)
{
    if (!box)
        return nullptr;
    // The registry sits on the box's window as it was when the box was
    // declared: the window now, or a panel between the box and it.
    for (const QWidget* w = box; w; w = w->parentWidget())
        if (FieldRegistry* r = FieldRegistry::on(w))
            if (Field* f = r->find(box))
                return f;
    return nullptr;
}

} // namespace

Field::Field(QWidget* box) : box_(box) {}

QString box_caption(const QWidget* box)
{
    if (!box)
        return {};
    if (const Field* f = registered(box); f && !f->caption().trimmed().isEmpty())
        return f->caption().trimmed();
    // The label that names the box on screen.
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box) {
            QString shown = label->text().replace("&&", QString(QChar(1))).remove('&').replace(QChar(1), '&').trimmed();
            if (shown.endsWith(':'))
                shown = shown.chopped(1).trimmed();
            return shown;
        }
    return {};
}

ColumnKind Field::kind() const
{
    switch (role_) {
    case InputRole::Number:
        return ColumnKind::Number;
    case InputRole::Date:
        return ColumnKind::Date;
    default:
        return column_.isEmpty() ? ColumnKind::Text : column_kind(table(), column_name());
    }
}

QList<QAbstractButton*> Field::buttons() const
{
    QList<QAbstractButton*> out;
    for (const QPointer<QAbstractButton>& b : buttons_)
        if (b)
            out << b.data();
    return out;
}

bool Field::stored_by(const QAbstractButton* button) const
{
    for (const QPointer<QAbstractButton>& b : buttons_)
        if (b && b.data() == button)
            return true;
    return false;
}

QString Field::text() const
{
    if (auto* line = qobject_cast<const QLineEdit*>(box_))
        return line->text();
    if (auto* list = qobject_cast<const QComboBox*>(box_))
        return list->currentText();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(box_))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<const QTextEdit*>(box_))
        return edit->toPlainText();
    return {};
}

void Field::set_text(const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box_)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<ItemCombo*>(box_)) {
        if (text.isEmpty())
            combo->setCurrentIndex(-1);
        else if (!combo->select_text(text) && combo->isEditable())
            combo->setEditText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(box_)) {
        const int at = list->findText(text);
        list->setCurrentIndex(at);
        if (at < 0 && list->isEditable())
            list->setEditText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(box_)) {
        edit->setPlainText(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(box_)) {
        edit->setPlainText(text);
    }
}

void Field::set_number(const Decimal& figure)
{
    set_text(figure.text());
}

ItemCombo* Field::list() const
{
    return qobject_cast<ItemCombo*>(box_);
}

int Field::current_id() const
{
    if (auto* combo = list())
        return combo->current_id();
    return 0;
}

std::optional<QString> Field::number_text() const
{
    const QString t = text();
    if (t.trimmed().isEmpty())
        return QString("0");
    return typed_number_text(t);
}

Decimal Field::number() const
{
    return typed_decimal(text()).value_or(Decimal());
}

QVariant Field::value() const
{
    if (role_ == InputRole::Number)
        return number_text().value_or(QString("0"));
    if (const std::optional<ChosenEntry> entry = chosen_entry())
        return chosen_value(*entry);
    return stored_as(kind(), text());
}

std::optional<ChosenEntry> Field::chosen_entry() const
{
    const ItemCombo* l = list();
    if (role_ != InputRole::MasterList || !l || !l->entry_source() || l->chosen_index() < 0 || l->current_id() <= 0)
        return std::nullopt;
    return ChosenEntry{*l->entry_source(), l->current_id(), text(), box_caption(box_), kind()};
}

QVariant Field::chosen_id() const
{
    const std::optional<ChosenEntry> entry = chosen_entry();
    if (!entry)
        return current_id();
    return chosen_value(*entry, EntryPart::Id);
}

bool Field::in_use() const
{
    if (!box_->isVisibleTo(box_->window()) || !box_->isEnabled())
        return false;
    auto* line = qobject_cast<const QLineEdit*>(box_);
    return !line || !line->isReadOnly();
}

namespace {

// A line edit's limit when none is set (QLineEdit's default).
constexpr int UNLIMITED_LENGTH = 32767;
// The box's property keeping the limit its screen gave a text box.
constexpr const char* OWN_LENGTH = "kit_own_length";

// The length a text box takes: its column's, or the smaller limit its screen
// gave it; 0 for none.
int text_length(const Field& f, const QWidget* box)
{
    int chars = f.column().isEmpty() ? 0 : column_shape(f.column()).max_chars;
    const QVariant own = box->property(OWN_LENGTH);
    if (own.isValid() && (chars <= 0 || own.toInt() < chars))
        chars = own.toInt();
    return chars;
}

bool whole_kind(NumberKind kind)
{
    return kind == NumberKind::CartonNumber || kind == NumberKind::DocumentNumber;
}

std::optional<Refusal> number_field_refusal(const Field& f)
{
    const QString typed = f.text();
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    const QString caption = box_caption(f.box());
    const auto refusal = [&](const QString& text) { return Refusal{caption + text, "Invalid " + caption, f.box()}; };
    const std::optional<QString> number = typed_number_text(typed);
    if (!number)
        return refusal(" is not a number");
    const bool negative = number->startsWith('-');
    // A figure of more digits than a decimal holds is beyond every range.
    const std::optional<Decimal> value = Decimal::from_text(*number);
    if (f.number_kind() == NumberKind::Percentage) {
        const Decimal limit(100);
        const Decimal low = f.negative_allowed() ? Decimal(-100) : Decimal(0);
        if (!value || *value > limit || *value < low)
            return refusal(f.negative_allowed() ? " must be between -100 and 100" : " must be between 0 and 100");
    }
    if (negative && !f.negative_allowed())
        return refusal(" cannot be negative");
    if (whole_kind(f.number_kind()) && number->contains('.'))
        return refusal(" must be a whole number");
    // A money box takes paise, within its column where it has one.
    const bool money = f.number_kind() == NumberKind::Money;
    if (!f.column().isEmpty() || money) {
        const ColumnShape column = f.column().isEmpty() ? ColumnShape{} : column_shape(f.column());
        if (auto said = column_refuses_number(*number, money ? money_shape(column) : column))
            return refusal(*said);
    }
    if (!value)
        return refusal(" is too large to be stored");
    return std::nullopt;
}

} // namespace

std::optional<Refusal> Field::refusal() const
{
    // Every refusal names its box.
    const QString caption = box_caption(box_);
    switch (role_) {
    case InputRole::Number:
        return number_field_refusal(*this);
    case InputRole::Text: {
        const QString stored = value().toString();
        const int chars = text_length(*this, box_);
        // Counted as the column counts: characters of the text as stored.
        if (chars > 0 && stored.toUcs4().size() > chars)
            return Refusal{caption + QString(" takes at most %1 characters").arg(chars), "Invalid " + caption, box_};
        // A one-line box stores one line (a pasted line's own break at the end is dropped).
        const bool one_line = qobject_cast<const QLineEdit*>(box_) || qobject_cast<const QComboBox*>(box_);
        if (one_line && (stored.contains('\n') || stored.contains('\r')))
            return Refusal{caption + " takes a single line", "Invalid " + caption, box_};
        return std::nullopt;
    }
    case InputRole::Date: {
        const QString t = text();
        if (!t.trimmed().isEmpty() && !is_valid_date(t))
            return Refusal{"Invalid " + caption + " in format DD/MM/YYYY", "Date not valid", box_};
        return std::nullopt;
    }
    case InputRole::FixedList: {
        // Only a list that takes typing can show text that is none of its entries.
        const auto* list = qobject_cast<const QComboBox*>(box_);
        const QString t = text().trimmed();
        if (!list || !list->isEditable() || t.isEmpty())
            return std::nullopt;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).trimmed().compare(t, Qt::CaseInsensitive) == 0)
                return std::nullopt;
        return Refusal{caption + " is not in the list", "Invalid " + caption, box_};
    }
    default:
        return std::nullopt;
    }
}

void Field::set_column(const QString& column)
{
    column_ = column.trimmed();
    column_given_ = true;
    if (role_ == InputRole::Number) {
        // A figure shows whole, typed, pasted or worked out: a limit of the
        // box would cut it without a word. The column refuses what it cannot
        // hold, naming the box.
        auto* line = qobject_cast<QLineEdit*>(box_);
        if (line && !column_.isEmpty() && column_shape(column_).number)
            line->setMaxLength(UNLIMITED_LENGTH);
        return;
    }
    if (role_ != InputRole::Text)
        return;
    // A text box takes a pasted text whole, however long: a limit of the box
    // would cut it without a word. The limit its screen gave it stays its
    // length, which the buttons that store it check with the column's.
    QLineEdit* line = qobject_cast<QLineEdit*>(box_);
    if (auto* list = qobject_cast<QComboBox*>(box_))
        line = list->lineEdit();
    if (!line)
        return;
    if (line->maxLength() < UNLIMITED_LENGTH && !box_->property(OWN_LENGTH).isValid())
        box_->setProperty(OWN_LENGTH, line->maxLength());
    line->setMaxLength(UNLIMITED_LENGTH);
}

void Field::set_number(NumberKind kind, Negative negative)
{
    role_ = InputRole::Number;
    number_kind_ = kind;
    negative_ = negative;
}

void Field::add_buttons(const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* b : buttons)
        if (b && !stored_by(b))
            buttons_ << b;
}

Field& declare_field(QWidget* box)
{
    if (Field* f = registered(box))
        return *f;
    QWidget* host = box->window();
    FieldRegistry* registry = FieldRegistry::on(host);
    if (!registry)
        registry = new FieldRegistry(host);
    return registry->add(box);
}


QList<Field*> fields_of(QWidget* window)
{
    QWidget* top = window->window();
    // One walk over the window's children finds the registries (the window's
    // own and those of panels a box was declared on) and the widgets in the
    // order they were built, which is the order the fields are listed in.
    QList<Field*> all;
    QList<const QWidget*> built{top};
    for (QObject* child : top->findChildren<QObject*>()) {
        if (child->isWidgetType())
            built << static_cast<const QWidget*>(child);
        else if (child->objectName() == QLatin1String(FieldRegistry::NAME))
            if (auto* registry = dynamic_cast<FieldRegistry*>(child))
                registry->append_to(all);
    }
    QHash<const QWidget*, Field*> by_box;
    for (Field* f : all)
        if (f->box()->window() == top)
            by_box.insert(f->box(), f);
    QList<Field*> out;
    for (const QWidget* w : built)
        if (Field* f = by_box.value(w))
            out << f;
    return out;
}

QList<Field*> fields_stored_by(const QAbstractButton* button)
{
    QList<Field*> out;
    for (Field* f : fields_of(const_cast<QAbstractButton*>(button)->window()))
        if (f->stored_by(button))
            out << f;
    return out;
}

Columns stored_columns(const QAbstractButton* button, const QString& table)
{
    Columns out;
    for (const Field* f : fields_stored_by(button))
        if (!f->column().isEmpty() && f->table().compare(table, Qt::CaseInsensitive) == 0)
            out.push_back({f->column_name(), f->value()});
    return out;
}

