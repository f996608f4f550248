#pragma once

#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/local_clock.h"

namespace movira::testing {

// A clock that always tells the same moment.
class FixedClock final : public platform::Clock {
public:
    explicit FixedClock(const platform::LocalTime& moment) : moment_(moment) {}
    platform::LocalTime now() const override { return moment_; }

private:
    const platform::LocalTime moment_;
};

// A control of a window, found by its name; the test fails where it is missing.
template <typename Control = QWidget>
Control& control(const QWidget& window, const QString& name) {
    auto* found = window.findChild<Control*>(name);
    if (!found) ADD_FAILURE() << "no control " << name.toStdString();
    return *found;
}

// The controls Tab reaches, in the order it reaches them from the window itself.
QWidgetList tab_chain(QWidget& window);

// The user replaces the whole text of a box by typing.
void type_into(QLineEdit& box, const QString& text);

// The program directory of a test, with the files it writes and reads whole.
class ProgramDirectory final {
public:
    std::string path() const;
    void write(std::string_view file, std::string_view content) const;
    std::string read(std::string_view file) const;  // "" when absent
    QStringList files() const;

private:
    QTemporaryDir directory_;
};

}  // namespace movira::testing
