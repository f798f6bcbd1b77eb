#pragma once
#include <QString>
#include <optional>

class QLineEdit;

// What a screen refuses before anything is stored, naming the box at fault
// (number boxes are checked by the kit: number_box.h).
struct Refusal {
    QString text;
    QString title;
    QLineEdit* box = nullptr;  // the box refused; it gets the focus
};

// Shows the refusal (information icon) and puts the focus on its box; false
// when there is none, so a screen writes `if (refused(...)) return;`.
bool refused(const std::optional<Refusal>& refusal);
