#pragma once

#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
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

// What the message box that `act` opens says; it is answered at once.
QString message_of(const std::function<void()>& act);

// tariffs.ini of `directory` made a file the program's writes refuse, its text kept as
// theirs.ini: root writes anywhere, but never through a link to another user's file, so for root
// it becomes such a link; for anyone else the folder is made read-only until this ends.
class UnwritableTariffs final {
public:
    explicit UnwritableTariffs(const ProgramDirectory& directory);
    ~UnwritableTariffs();
    UnwritableTariffs(const UnwritableTariffs&) = delete;
    UnwritableTariffs& operator=(const UnwritableTariffs&) = delete;

private:
    const std::string folder_;
    const bool root_;
};

}  // namespace movira::testing
