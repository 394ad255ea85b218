// Writing a Text in a language: the catalogue's words, the singular or the plural form, the values in their places.
#include "platform/Text.h"

#include <cctype>

namespace lv {

Text Text::plain(std::string shown) {
    Text t(std::move(shown));
    t.kind_ = Kind::Plain;
    return t;
}

Text Text::number(long long value) {
    Text t;
    t.kind_ = Kind::Number;
    t.number_ = value;
    return t;
}

Text& Text::with(Text value) & {
    values_.push_back(std::move(value));
    return *this;
}

Text&& Text::with(Text value) && {
    values_.push_back(std::move(value));
    return std::move(*this);
}

std::string Text::missingEntry() const {
    if (kind_ == Kind::Entry && hasLetters(words_) && !catalogueEntry(Language::English, words_)) return words_;
    for (const Text& v : values_)
        if (std::string missing = v.missingEntry(); !missing.empty()) return missing;
    return {};
}

bool hasLetters(std::string_view text) {
    // Every entry holds a Latin letter; a number or a sign alone (a note, a star) reads the same in every language.
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

std::string Text::in(Language language) const {
    if (kind_ == Kind::Number) return formatNumber(language, number_);
    if (kind_ == Kind::Plain) return words_;
    std::string_view written = words_;
    if (hasLetters(words_))
        if (const std::string_view* found = catalogueEntry(language, words_)) written = *found;
    // "{0} gem|{0} gems": the first number among the values says which form.
    if (const std::size_t bar = written.find('|'); bar != std::string_view::npos) {
        bool singular = false;
        for (const Text& v : values_)
            if (v.kind_ == Kind::Number) {
                singular = takesSingular(language, v.number_);
                break;
            }
        written = singular ? written.substr(0, bar) : written.substr(bar + 1);
    }
    std::string out;
    out.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '{' && i + 2 < written.size() && std::isdigit(static_cast<unsigned char>(written[i + 1])) &&
            written[i + 2] == '}') {
            const std::size_t place = static_cast<std::size_t>(written[i + 1] - '0');
            if (place < values_.size()) out += values_[place].in(language);
            i += 2;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace lv
