#include "modemmanager/provider_parser.h"

#include <algorithm>

#include "modemmanager/modem.h"
#include "platform/text_chars.h"

namespace movira::modemmanager {

namespace {

// Deeper than the format ever goes (serviceproviders, country, provider, gsm, apn, plan).
constexpr std::size_t max_depth = 16;
constexpr qsizetype max_text = 256;

bool all_digits(QStringView text, qsizetype low, qsizetype high) {
    return text.size() >= low && text.size() <= high &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::string trimmed_text(const QString& text, std::size_t max_bytes) {
    return bus_text(platform::trimmed(text.simplified().toStdString()), max_bytes);
}

}  // namespace

ProviderTable::ProviderTable(std::vector<Provider> providers) : providers_(std::move(providers)) {
    std::stable_sort(providers_.begin(), providers_.end(),
                     [](const Provider& a, const Provider& b) { return a.code < b.code; });
    providers_.erase(
        std::unique(providers_.begin(), providers_.end(),
                    [](const Provider& a, const Provider& b) { return a.code == b.code; }),
        providers_.end());
}

const Provider* ProviderTable::find(std::string_view code) const {
    const auto found = std::lower_bound(
        providers_.begin(), providers_.end(), code,
        [](const Provider& provider, std::string_view wanted) { return provider.code < wanted; });
    return found != providers_.end() && found->code == code ? &*found : nullptr;
}

void ProviderParser::add(QByteArrayView bytes) {
    if (!error_.isEmpty()) return;
    reader_.addData(bytes.toByteArray());
    parse();
}

void ProviderParser::finish() {
    // A document that waits for more bytes has not ended.
    if (error_.isEmpty() && reader_.tokenType() != QXmlStreamReader::EndDocument)
        error_ = QStringLiteral("the file ends inside the document");
}

bool ProviderParser::within(std::initializer_list<const char*> names) const {
    if (open_.size() < names.size()) return false;
    auto at = open_.end() - static_cast<std::ptrdiff_t>(names.size());
    for (const char* name : names)
        if (*at++ != QLatin1StringView(name)) return false;
    return true;
}

void ProviderParser::parse() {
    while (!reader_.atEnd()) {
        switch (reader_.readNext()) {
            case QXmlStreamReader::StartElement:
                start_element();
                break;
            case QXmlStreamReader::EndElement:
                end_element();
                break;
            case QXmlStreamReader::Characters:
                if (taking_text_ && text_.size() < max_text) text_ += reader_.text();
                break;
            default:
                break;
        }
        if (!error_.isEmpty()) return;
    }
    if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError) return;  // more to come
    if (reader_.hasError()) error_ = reader_.errorString();
}

void ProviderParser::start_element() {
    open_.push_back(reader_.name().toString());
    if (open_.size() > max_depth) {
        error_ = QStringLiteral("elements nested too deep");
        return;
    }
    if (within({"provider"})) {
        codes_.clear();
        name_.clear();
        russian_name_.clear();
        balance_code_.clear();
    } else if (within({"provider", "gsm", "network-id"})) {
        const QXmlStreamAttributes attributes = reader_.attributes();
        const QStringView mcc = attributes.value(QLatin1StringView("mcc"));
        const QStringView mnc = attributes.value(QLatin1StringView("mnc"));
        if (all_digits(mcc, 3, 3) && all_digits(mnc, 2, 3))
            codes_.push_back((mcc.toString() + mnc.toString()).toStdString());
    }
    // A balance code with a "replacement" is a template to fill in, not a code to send.
    const QXmlStreamAttributes attributes = reader_.attributes();
    text_language_ = attributes.value(QLatin1StringView("xml:lang")).toString();
    taking_text_ = within({"provider", "name"}) ||
                   (within({"gsm", "balance-check", "ussd"}) &&
                    !attributes.hasAttribute(QLatin1StringView("replacement")));
    text_.clear();
}

void ProviderParser::end_element() {
    if (taking_text_ && within({"provider", "name"})) {
        // The first name without a language is the provider's own; a Russian one is shown in
        // its place, and names in other languages are passed over.
        std::string* kept = text_language_.isEmpty()  ? &name_
                            : text_language_ == u"ru" ? &russian_name_
                                                      : nullptr;
        if (kept != nullptr && kept->empty()) *kept = trimmed_text(text_, 100);
    } else if (taking_text_ && balance_code_.empty()) {
        balance_code_ = trimmed_text(text_, 32);
    } else if (within({"provider"})) {
        const std::string& name = russian_name_.empty() ? name_ : russian_name_;
        for (const std::string& code : codes_)
            if (networks_.size() < max_networks) networks_.push_back({code, name, balance_code_});
    }
    taking_text_ = false;
    open_.pop_back();
}

}  // namespace movira::modemmanager
