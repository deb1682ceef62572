/*
 * Turns JSON text into a document while holding it to a size and a depth limit. parse checks the
 * size, then lets the library's parser send its events to a builder made for that one call. Values
 * and new containers both go through put, which hangs them on the innermost open container;
 * opening and closing only push and pop pointers into the document. A handler that returns false
 * stops the parser, and parse then passes on the builder's message.
 */
#include "engine/files/JsonReader.h"

#include <vector>

namespace {

// Builds the document from the parser's events, refusing to open a level beyond the limit. The
// stack holds the open arrays and objects; a finished child is never touched again, so growing
// its parent cannot leave a pointer on the stack dangling.
template <class Json> class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    using Base = nlohmann::json_sax<Json>;
    using typename Base::binary_t;
    using typename Base::number_float_t;
    using typename Base::number_integer_t;
    using typename Base::number_unsigned_t;
    using typename Base::string_t;

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override
    {
        // Makes the member at once, as null, for the value that follows. A repeated key finds the
        // same member again, so the last value wins: {"a":1,"a":2} gives 2.
        _member = &(*_open.back())[name];
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        _error = "not JSON: syntax error at byte " + std::to_string(position);
        return false;
    }

    Json& document() { return _document; }
    std::string& error() { return _error; }

private:
    bool add(Json value)
    {
        put(std::move(value));
        return true;
    }
    // Places a finished value or a new container where the parser stands.
    Json* put(Json value)
    {
        // Nothing is open only for the outermost value, which becomes the document itself.
        if (_open.empty()) {
            _document = std::move(value);
            return &_document;
        }
        Json& container = *_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *_member = std::move(value);
        return _member;
    }

    bool open(Json container)
    {
        // Checked before the container is placed: with 64 levels open, the 65th is refused. Plain
        // values inside the 64th level are still accepted.
        if (_open.size() >= static_cast<size_t>(JsonReader::MaxDepth)) {
            _error = "nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels";
            return false;
        }
        _open.push_back(put(std::move(container)));
        return true;
    }
    bool close()
    {
        // Only the pointer goes; the container has been in its parent since it was opened.
        _open.pop_back();
        return true;
    }

    Json _document;
    std::vector<Json*> _open;
    // Set by key and used by the next put. A nested object overwrites it, which does no harm,
    // because the outer object gets a new key before its next value.
    Json* _member = nullptr;
    std::string _error;
};

}  // namespace

template <class Json> std::optional<Json> JsonReader::parse(std::string_view text, size_t maxBytes, std::string& error)
{
    if (text.size() > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    DocumentBuilder<Json> builder;
    // The parser also wants the text to end after the value, so "[1] 2" is a syntax error.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = std::move(builder.error());
        if (error.empty())
            error = "not JSON";
        return std::nullopt;
    }
    // document() returns a reference, so without the move the whole tree would be copied out of
    // the builder.
    return std::move(builder.document());
}

// The template's body is visible only here, so these two document types are the ones callers can
// link against; another type needs a line here and its extern twin in the header.
template std::optional<nlohmann::json> JsonReader::parse<nlohmann::json>(std::string_view, size_t, std::string&);
template std::optional<nlohmann::ordered_json> JsonReader::parse<nlohmann::ordered_json>(std::string_view, size_t,
                                                                                         std::string&);
