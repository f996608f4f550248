#include "ui/value_validator.h"

#include "core/typed_value.h"

namespace movira::ui {

QValidator::State ValueValidator::validate(QString& input, int& /*position*/) const {
    switch (core::read_typed_value(input.toStdString()).fault) {
        case core::ValueFault::none:
            return Acceptable;
        case core::ValueFault::no_digits:
            return Intermediate;
        default:
            return Invalid;
    }
}

}  // namespace movira::ui
