#pragma once

#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace movira::modemmanager {

// One network of a provider: its code, the provider's name, and the USSD code that asks
// for the balance ("" when the database knows none).
struct Provider {
    std::string code;  // MCC then MNC, "25001"
    std::string name;  // the Russian name where the database has one
    std::string balance_code;
    bool operator==(const Provider&) const = default;
};

// The providers by code, sorted; a code given twice keeps its first.
class ProviderTable final {
public:
    ProviderTable() = default;
    explicit ProviderTable(std::vector<Provider> providers);
    const Provider* find(std::string_view code) const;
    std::size_t size() const { return providers_.size(); }

private:
    std::vector<Provider> providers_;
};

// The providers' database (serviceproviders.xml, format 2.0) read as it comes, in pieces
// of any size: a piece that ends inside a tag or a name waits for the next.
class ProviderParser final {
public:
    // At most this many networks are kept; the real database has about 1 300.
    static constexpr std::size_t max_networks = 20000;

    // Parses the next bytes as far as they go.
    void add(QByteArrayView bytes);
    // The file ended: a document still open is broken.
    void finish();
    // Why the document is not well formed; "" while it is.
    const QString& error() const { return error_; }
    // Every provider read whole so far, even from a broken document.
    ProviderTable take() { return ProviderTable(std::move(networks_)); }

private:
    void parse();
    void start_element();
    void end_element();
    bool within(std::initializer_list<const char*> names) const;

    QXmlStreamReader reader_;
    std::vector<QString> open_;  // the names of the elements open, outermost first
    QString text_;               // of the name or code element open
    bool taking_text_ = false;
    QString text_language_;           // xml:lang of the element whose text is taken
    std::vector<std::string> codes_;  // of the provider open
    std::string name_;
    std::string russian_name_;
    std::string balance_code_;
    std::vector<Provider> networks_;
    QString error_;
};

}  // namespace movira::modemmanager
