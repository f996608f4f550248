#pragma once

#include <QGroupBox>

#include <string>
#include <vector>

#include "ui/twips_controls.h"

class QLineEdit;
class QListWidget;

namespace movira::ui {

// The billed numbers of the numbers window: a list of the entries as written, a box to
// type one into, and "Добавить", "Изменить", "Удалить". A refusal is told in a message box.
// Enter in the box adds its number rather than accepting the window.
class PhoneListPart final : public QGroupBox {
    Q_OBJECT

public:
    PhoneListPart(QWidget& parent, const TwipsPlace& place);

    void set_entries(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return entries_; }

    // Adds the number unless it is refused; true when it was added.
    bool add_number(const std::string& number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add_typed();
    void change_selected();
    void remove_selected();
    void take_selected_into_box();
    bool accepted(const std::string& number, std::optional<std::size_t> replacing);
    void show_entries(int selected);
    std::string typed() const;

    std::vector<std::string> entries_;
    QListWidget* list_ = nullptr;
    QLineEdit* number_box_ = nullptr;
};

}  // namespace movira::ui
