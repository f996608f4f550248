#pragma once

#include <QValidator>

namespace movira::ui {

// Lets a number box take a keystroke or a paste only while its text stays what the value rule
// takes or may still become it (an emptied box, a separator alone).
class ValueValidator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

}  // namespace movira::ui
