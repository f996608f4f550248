#pragma once

#include <QString>

#include <vector>

#include "core/typed_value.h"

namespace movira::ui {

// What the value rule found wrong with a typed number, in a few words.
QString refusal_words(core::ValueFault fault);

// One box whose text is refused, by the short name the window's line gives it.
struct RefusedBox {
    QString name;
    core::ValueFault fault;
};

// The window's line for its refused boxes: the first two by name and fault, a count of the
// rest; empty when there are none.
QString refusal_line(const std::vector<RefusedBox>& refused);

// The window's line when a key typed into the named box was held back and nothing is refused.
QString typing_hint(const QString& name);

}  // namespace movira::ui
