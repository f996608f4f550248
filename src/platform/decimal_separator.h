#pragma once

namespace movira::platform {

// The decimal separator of the user's regional settings: numbers are stored with it.
class DecimalSeparator {
public:
    virtual ~DecimalSeparator() = default;
    virtual char decimal_separator() const = 0;
};

// A separator decided once, at startup (the desktop's locale knows it) or by a test.
class FixedDecimalSeparator final : public DecimalSeparator {
public:
    explicit FixedDecimalSeparator(char separator) : separator_(separator) {}
    char decimal_separator() const override { return separator_; }

private:
    const char separator_;
};

}  // namespace movira::platform
