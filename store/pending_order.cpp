/*
 * Converts an undelivered order between cart lines and one line of text. Encoding looks each
 * product up in the catalogues and writes its position; decoding consumes the text from the front
 * with Take and ReadNumber, then looks the position up again. Since positions are stored rather
 * than names, reordering a catalogue changes what an already stored order means. One bad line does
 * not stop the others in either direction.
 */
#include "store/pending_order.h"

#include <charconv>

#include "platform/log.h"
#include "store/OrderHandler.h"

namespace rs {
namespace {

// Advances `text` past the number only on success. A minus sign is accepted, so callers check the
// range; a plus sign, a leading space or a value too large for int fails.
bool ReadNumber(std::string_view& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, out);
    if (error != std::errc() || next == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(next - text.data()));
    return true;
}

bool Take(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected)
        return false;
    text.remove_prefix(1);
    return true;
}

// Null for an index outside the catalogue, negative ones included.
const Product* At(const Products_SO& catalogue, int index) {
    if (index < 0 || index >= static_cast<int>(catalogue.products.size()))
        return nullptr;
    return catalogue.products[static_cast<size_t>(index)].get();
}

// One line, "G<licence>.<good>x<boxes>" or "F<piece>x<boxes>"; why not, when it cannot be read.
PendingLine DecodeLine(std::string_view text, const OrderHandler& catalogues,
                       std::string& problem) {
    PendingLine line;
    int licence = 0, index = 0;
    if (Take(text, 'G')) {
        // The order of the tests is the grammar: each call consumes its part, and the first
        // failure stops the rest.
        if (!ReadNumber(text, licence) || !Take(text, '.') || !ReadNumber(text, index)) {
            problem = "is not a good's licence and place";
            return {};
        }
        if (licence < 0 || licence >= static_cast<int>(catalogues.licenses.size())) {
            problem =
                "names licence " + std::to_string(licence) + ", which the store does not have";
            return {};
        }
        line.product = At(catalogues.licenses[static_cast<size_t>(licence)]->products, index);
    } else if (Take(text, 'F')) {
        if (!ReadNumber(text, index)) {
            problem = "is not a piece of furniture's place";
            return {};
        }
        line.product = At(catalogues.Placeables, index);
    } else {
        problem = "starts with neither G (goods) nor F (furniture)";
        return {};
    }
    // Covers both branches: goods and furniture whose place is out of range arrive here as null.
    if (!line.product) {
        problem = "names entry " + std::to_string(index) + ", which its catalogue does not have";
        return {};
    }
    // Requiring nothing after the number rejects "F0x2a". "F0x0" fails too, and the empty line
    // returned drops the product already found, because the caller takes a null product as
    // failure.
    if (!Take(text, 'x') || !ReadNumber(text, line.boxes) || !text.empty() || line.boxes <= 0) {
        problem = "has no whole, positive number of boxes";
        return {};
    }
    return line;
}

}  // namespace

std::string EncodePendingOrder(const std::vector<PendingLine>& lines,
                               const OrderHandler& catalogues) {
    std::string stored;
    for (const PendingLine& line : lines) {
        // Lines without a product or boxes are dropped silently, as there is nothing to deliver.
        if (!line.product || line.boxes <= 0)
            continue;
        std::string code;
        const int piece = catalogues.Placeables.IndexOf(line.product);
        const int licence = catalogues.LicenceIndexOf(line.product);
        // Furniture is tried first, so a product found in both catalogues is stored as furniture.
        if (piece >= 0) {
            code = "F" + std::to_string(piece);
        } else if (licence >= 0) {
            const int good =
                catalogues.licenses[static_cast<size_t>(licence)]->products.IndexOf(line.product);
            code = "G" + std::to_string(licence) + "." + std::to_string(good);
        } else {
            Log::Warning("\"" + line.product->Name +
                         "\" is in no catalogue; its boxes would not come back after a restart");
            continue;
        }
        if (!stored.empty())
            stored += ';';
        stored += code + "x" + std::to_string(line.boxes);
    }
    return stored;
}

std::vector<PendingLine> DecodePendingOrder(std::string_view stored, const OrderHandler& catalogues,
                                            std::vector<std::string>& problems) {
    std::vector<PendingLine> lines;
    while (!stored.empty()) {
        const size_t end = stored.find(';');
        const std::string_view text = stored.substr(0, end);
        std::string problem;
        const PendingLine line = DecodeLine(text, catalogues, problem);
        if (line.product)
            lines.push_back(line);
        else
            problems.push_back("line \"" + std::string(text) + "\" " + problem);
        // Without a further ";" the rest becomes empty and the loop ends. A trailing ";" adds no
        // line, while a leading or doubled one yields an empty line that is reported as a problem.
        stored = end == std::string_view::npos ? std::string_view() : stored.substr(end + 1);
    }
    return lines;
}

}  // namespace rs
