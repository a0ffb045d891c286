/*
 * Reads an XML record one child element at a time and puts each into the field of the same name.
 * After a successful Open the caller loops on Next and, for each element, offers its fields by
 * name through operator(); the call whose name matches claims the element and the others do
 * nothing. The first value that does not parse is reported in error_, and Next then returns false,
 * which ends the loop.
 */
#include "state/RecordReader.h"

#include "state/XmlScalar.h"

namespace qv {

namespace {

constexpr size_t quotedValueLimit = 40;  // characters of a bad value quoted in an error

// Keeps whitespace-only texts (a name of spaces reads back as written); the rest is standard.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string Quote(std::string_view value) {
    std::string quoted = "\"";
    // Control characters become "?", so a line break in a bad value does not split the error.
    for (char c : value.substr(0, quotedValueLimit)) quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (value.size() > quotedValueLimit) quoted += "...";
    return quoted + '"';
}

}  // namespace

bool RecordReader::Open(std::string_view document, std::string_view rootName) {
    error_.clear();
    // root_ is set again only once the root's name has been checked, so after a failed Open there
    // is nothing for Next to walk.
    root_ = current_ = {};
    started_ = false;
    // The declaration may say UTF-16, but the text is always handed over as UTF-8.
    const pugi::xml_parse_result parsed =
        document_.load_buffer(document.data(), document.size(), parseOptions, pugi::encoding_utf8);
    if (!parsed) {
        error_ = std::string("not an XML document: ") + parsed.description() + " at byte " +
                 std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node root = document_.document_element();
    if (root.name() != rootName) {
        error_ = "not a " + std::string(rootName) + " document: its root element is " + Quote(root.name());
        return false;
    }
    root_ = root;
    return true;
}

bool RecordReader::Next() {
    // current_ is null both before the first element and after the last; started_ tells the two
    // apart, so a finished reader does not begin again.
    if (!error_.empty() || !root_ || (started_ && !current_)) return false;
    current_ = started_ ? current_.next_sibling() : root_.first_child();
    started_ = true;
    while (current_ && current_.type() != pugi::node_element) current_ = current_.next_sibling();
    currentName_ = current_ ? current_.name() : std::string_view();
    claimed_ = false;
    return bool(current_);
}

bool RecordReader::Claim(std::string_view name) {
    // One element fills at most one field, even if two are offered under the same name. A repeated
    // element is claimed afresh, so its last value stays.
    if (claimed_ || name != currentName_) return false;
    claimed_ = true;
    return true;
}

std::string RecordReader::Text(pugi::xml_node element) {
    const pugi::xml_node first = element.first_child();
    if (!first) return {};
    if (first.type() == pugi::node_pcdata && !first.next_sibling()) return first.value();  // the usual case
    // Text broken up by CDATA or child elements comes as several nodes; "a<b/>c" gives "ac", and
    // text inside a child element is left out.
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// The error set here is what makes Next stop, so the elements after a bad one stay unread.
void RecordReader::Reject(std::string_view value, std::string_view typeName) {
    error_ = "element " + std::string(currentName_) + ": " + Quote(value) + " is not " + std::string(typeName);
}

void RecordReader::operator()(std::string_view name, std::string& field) {
    if (Claim(name)) field = Text(current_);
}

void RecordReader::operator()(std::string_view name, int32_t& field) {
    if (!Claim(name)) return;
    const std::string text = Text(current_);
    if (!XmlScalar::ParseInt32(text, field)) Reject(text, "a 32-bit integer");
}

void RecordReader::operator()(std::string_view name, int64_t& field) {
    if (!Claim(name)) return;
    const std::string text = Text(current_);
    if (!XmlScalar::ParseInt64(text, field)) Reject(text, "a 64-bit integer");
}

void RecordReader::operator()(std::string_view name, float& field) {
    if (!Claim(name)) return;
    const std::string text = Text(current_);
    if (!XmlScalar::ParseFloat(text, field)) Reject(text, "a float");
}

void RecordReader::operator()(std::string_view name, bool& field) {
    if (!Claim(name)) return;
    const std::string text = Text(current_);
    if (!XmlScalar::ParseBool(text, field)) Reject(text, "a boolean");
}

void RecordReader::operator()(std::string_view name, std::vector<bool>& field) {
    if (!Claim(name)) return;
    ReadArray(field, "boolean", "a boolean", [](std::string_view text, bool& item) {
        return XmlScalar::ParseBool(text, item);
    });
}

void RecordReader::operator()(std::string_view name, std::vector<int32_t>& field) {
    if (!Claim(name)) return;
    ReadArray(field, "int", "a 32-bit integer", [](std::string_view text, int32_t& item) {
        return XmlScalar::ParseInt32(text, item);
    });
}

void RecordReader::operator()(std::string_view name, std::vector<std::string>& field) {
    if (!Claim(name)) return;
    ReadArray(field, "string", "a text", [](std::string_view text, std::string& item) {
        item = text;
        return true;
    });
}

template <class Item, class Parse>
void RecordReader::ReadArray(std::vector<Item>& field, std::string_view itemName, std::string_view typeName,
                             Parse parse) {
    // Items are gathered apart and moved in at the end, so a bad item leaves field as it was and a
    // good array replaces its old content. With integer items 4 and x, the error names the array's
    // element and quotes "x".
    std::vector<Item> items;
    for (pugi::xml_node child : current_.children()) {
        if (child.type() != pugi::node_element || child.name() != itemName) continue;
        const std::string text = Text(child);
        // Parsed into a separate Item, since std::vector<bool> has no bool elements that a
        // reference could bind to.
        Item item{};
        if (!parse(text, item)) return Reject(text, typeName);
        items.push_back(std::move(item));
    }
    field = std::move(items);
}

}  // namespace qv
