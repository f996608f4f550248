#include "storage/calendar_text.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <optional>

#include "platform/civil_date.h"
#include "platform/text_chars.h"

namespace movira::storage {

namespace {

// More attributes than any tag of a calendar has; the limit keeps the check for repeated
// names from growing with the square of a hostile tag's.
constexpr std::size_t max_attributes = 16;

struct Attribute {
    std::string_view name;
    std::string_view value;
};

struct Tag {
    enum class Kind { open, empty, close };
    Kind kind = Kind::open;
    std::string_view name;
    std::vector<Attribute> attributes;
    std::size_t at = 0;  // where its "<" is

    std::optional<std::string_view> attribute(std::string_view wanted) const {
        for (const Attribute& a : attributes)
            if (a.name == wanted) return a.value;
        return std::nullopt;
    }
};

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_name_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool is_name_char(char c) {
    return is_name_start(c) || platform::is_digit(c) || c == '-' || c == '.';
}

std::string quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// The text, the place read up to, and the first fault found.
class CalendarReader {
public:
    explicit CalendarReader(std::string_view text) : text_(text) {}

    std::variant<CalendarText, CalendarRefusal> read() {
        if (read_calendar()) return std::move(calendar_);
        return std::move(refusal_);
    }

private:
    bool fail(std::size_t at, std::string reason) {
        const auto end = text_.begin() + static_cast<std::ptrdiff_t>(std::min(at, text_.size()));
        refusal_ = {1 + static_cast<int>(std::count(text_.begin(), end, '\n')), std::move(reason)};
        return false;
    }

    bool at_end() const { return pos_ >= text_.size(); }
    bool ahead(std::string_view what) const { return text_.substr(pos_).starts_with(what); }
    void skip_blanks() {
        while (!at_end() && is_xml_space(text_[pos_])) ++pos_;
    }

    // Blanks and comments up to the next tag or the end; any other text is refused.
    bool skip_between() {
        for (;;) {
            skip_blanks();
            if (!ahead("<!--")) break;
            const std::size_t end = text_.find("-->", pos_ + 4);
            if (end == std::string_view::npos) return fail(pos_, "комментарий не закрыт");
            pos_ = end + 3;
        }
        if (!at_end() && text_[pos_] != '<')
            return fail(pos_, "текст вне тегов: в календаре бывают только теги");
        return true;
    }

    bool read_name(std::string_view& name) {
        const std::size_t start = pos_;
        if (at_end() || !is_name_start(text_[pos_])) return fail(pos_, "ожидалось имя тега");
        while (!at_end() && is_name_char(text_[pos_])) ++pos_;
        name = text_.substr(start, pos_ - start);
        return true;
    }

    bool read_attribute(Tag& tag) {
        Attribute attribute;
        const std::size_t start = pos_;
        if (!read_name(attribute.name)) return fail(start, "ожидался атрибут или конец тега");
        skip_blanks();
        if (at_end() || text_[pos_] != '=')
            return fail(pos_, "после атрибута " + std::string(attribute.name) + " нет «=»");
        ++pos_;
        skip_blanks();
        if (at_end() || (text_[pos_] != '"' && text_[pos_] != '\''))
            return fail(pos_,
                        "значение атрибута " + std::string(attribute.name) + " не в кавычках");
        const char quote = text_[pos_++];
        const std::size_t end = text_.find(quote, pos_);
        if (end == std::string_view::npos)
            return fail(start, "кавычка атрибута " + std::string(attribute.name) + " не закрыта");
        attribute.value = text_.substr(pos_, end - pos_);
        if (attribute.value.find('<') != std::string_view::npos)
            return fail(start, "«<» в значении атрибута " + std::string(attribute.name));
        pos_ = end + 1;
        if (tag.attribute(attribute.name))
            return fail(start, "атрибут " + std::string(attribute.name) + " указан дважды");
        if (tag.attributes.size() == max_attributes)
            return fail(tag.at, "у тега <" + std::string(tag.name) + "> слишком много атрибутов");
        tag.attributes.push_back(attribute);
        return true;
    }

    // The tag at the place reached by skip_between.
    bool read_tag(Tag& tag) {
        if (at_end())
            return fail(pos_, text_.find("<calendar") == std::string_view::npos
                                  ? "в файле нет <calendar year=\"…\">"
                                  : "файл оборвался: нет </calendar>");
        tag = Tag();
        tag.at = pos_;
        ++pos_;
        if (ahead("!") || ahead("?"))
            return fail(tag.at, "объявления и CDATA в календаре не бывают");
        if (ahead("/")) {
            ++pos_;
            tag.kind = Tag::Kind::close;
            if (!read_name(tag.name)) return false;
            skip_blanks();
            if (at_end() || text_[pos_] != '>')
                return fail(tag.at, "тег </" + std::string(tag.name) + "> не закрыт");
            ++pos_;
            return true;
        }
        if (!read_name(tag.name)) return false;
        for (;;) {
            const std::size_t before = pos_;
            skip_blanks();
            if (at_end()) return fail(tag.at, "тег <" + std::string(tag.name) + "> не закрыт");
            if (ahead("/>")) {
                pos_ += 2;
                tag.kind = Tag::Kind::empty;
                return true;
            }
            if (ahead(">")) {
                ++pos_;
                return true;
            }
            if (pos_ == before) return fail(pos_, "между атрибутами нужен пробел");
            if (!read_attribute(tag)) return false;
        }
    }

    bool next_tag(Tag& tag) { return skip_between() && read_tag(tag); }

    bool read_year(const Tag& tag) {
        const std::optional<std::string_view> text = tag.attribute("year");
        if (!text) return fail(tag.at, "у <calendar> нет атрибута year");
        const bool digits = !text->empty() && std::all_of(text->begin(), text->end(), [](char c) {
            return platform::is_digit(c);
        });
        if (!digits) return fail(tag.at, "год " + quoted(*text) + " — не число");
        long long year = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), year);
        if (error != std::errc() || year < first_calendar_year || year > last_calendar_year)
            return fail(tag.at, "год " + std::string(*text) + " вне " +
                                    std::to_string(first_calendar_year) + "–" +
                                    std::to_string(last_calendar_year));
        calendar_.year = static_cast<int>(year);
        return true;
    }

    // "05.02": month and day, two digits each.
    bool read_date(const Tag& tag, std::string_view text, CalendarDay& day) {
        const auto digit = [&](std::size_t k) { return platform::is_digit(text[k]); };
        const bool shape =
            text.size() == 5 && digit(0) && digit(1) && text[2] == '.' && digit(3) && digit(4);
        if (shape) {
            day.month = (text[0] - '0') * 10 + (text[1] - '0');
            day.day = (text[3] - '0') * 10 + (text[4] - '0');
        }
        if (!shape || day.day < 1 || day.day > platform::days_in_month(calendar_.year, day.month))
            return fail(tag.at, "день d=" + quoted(text) + " — не дата " +
                                    std::to_string(calendar_.year) +
                                    " года (пишется месяц.день, например 05.02)");
        return true;
    }

    bool read_day(const Tag& tag) {
        if (tag.name != "day" || tag.kind != Tag::Kind::empty)
            return fail(tag.at,
                        "в <days> бывают только <day .../>, а не <" + std::string(tag.name) + ">");
        const std::optional<std::string_view> date = tag.attribute("d");
        const std::optional<std::string_view> type = tag.attribute("t");
        if (!date || !type) return fail(tag.at, "у <day> нужны атрибуты d и t");
        CalendarDay day;
        if (!read_date(tag, *date, day)) return false;
        if (*type == "1" || *type == "2" || *type == "3") {
            day.kind = static_cast<CalendarDayKind>((*type)[0] - '0');
        } else {
            return fail(tag.at, "у дня " + std::string(*date) + " тип t=" + quoted(*type) +
                                    ": бывает 1 (выходной), 2 (сокращённый) или 3 (рабочий)");
        }
        const std::size_t index = static_cast<std::size_t>((day.month - 1) * 31 + day.day - 1);
        if (seen_[index]) return fail(tag.at, "день " + std::string(*date) + " указан дважды");
        seen_[index] = true;
        calendar_.days.push_back(day);
        return true;
    }

    // The holidays' names are not read: the days say all the import needs.
    bool read_holiday(const Tag& tag) {
        if (tag.name == "holiday" && tag.kind == Tag::Kind::empty) return true;
        return fail(tag.at, "в <holidays> бывают только <holiday .../>, а не <" +
                                std::string(tag.name) + ">");
    }

    // The children of an open <holidays> or <days>, up to its end tag.
    template <typename Child>
    bool read_list(const Tag& list, Child child) {
        if (list.kind == Tag::Kind::empty) return true;
        for (Tag tag; next_tag(tag);) {
            if (tag.kind != Tag::Kind::close) {
                if (!(this->*child)(tag)) return false;
            } else if (tag.name == list.name) {
                return true;
            } else {
                return fail(tag.at, "</" + std::string(tag.name) + "> вместо </" +
                                        std::string(list.name) + ">");
            }
        }
        return false;
    }

    bool read_prologue() {
        if (ahead("\xEF\xBB\xBF")) pos_ += 3;
        skip_blanks();
        if (at_end()) return fail(pos_, "файл пуст");
        if (ahead("<?xml")) {
            const std::size_t end = text_.find("?>", pos_);
            if (end == std::string_view::npos) return fail(pos_, "объявление <?xml не закрыто");
            pos_ = end + 2;
        }
        return true;
    }

    bool read_calendar() {
        Tag root;
        if (!read_prologue() || !next_tag(root)) return false;
        if (root.name != "calendar" || root.kind == Tag::Kind::close)
            return fail(root.at,
                        "ожидался <calendar year=\"…\">, а не <" + std::string(root.name) + ">");
        if (!read_year(root)) return false;
        if (root.kind == Tag::Kind::empty) return fail(root.at, "в календаре нет <days>");
        bool holidays = false;
        bool days = false;
        for (Tag tag;;) {
            if (!next_tag(tag)) return false;
            if (tag.kind == Tag::Kind::close) {
                if (tag.name != "calendar")
                    return fail(tag.at, "</" + std::string(tag.name) + "> вместо </calendar>");
                break;
            }
            bool* seen = tag.name == "holidays" ? &holidays : tag.name == "days" ? &days : nullptr;
            if (!seen)
                return fail(tag.at, "в <calendar> бывают <holidays> и <days>, а не <" +
                                        std::string(tag.name) + ">");
            if (*seen) return fail(tag.at, "<" + std::string(tag.name) + "> второй раз");
            *seen = true;
            const bool read = seen == &days ? read_list(tag, &CalendarReader::read_day)
                                            : read_list(tag, &CalendarReader::read_holiday);
            if (!read) return false;
        }
        if (!days) return fail(root.at, "в календаре нет <days>");
        if (!skip_between()) return false;
        if (!at_end()) return fail(pos_, "после </calendar> есть ещё теги");
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    CalendarText calendar_;
    CalendarRefusal refusal_;
    std::bitset<12 * 31> seen_;
};

}  // namespace

std::variant<CalendarText, CalendarRefusal> read_calendar_text(std::string_view text) {
    return CalendarReader(text).read();
}

}  // namespace movira::storage
