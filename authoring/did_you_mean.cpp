#include "authoring/did_you_mean.hpp"

#include <algorithm>
#include <cctype>

namespace ts {

namespace {

/// Edits of single letters, doubled so that a change of case alone counts 1 and any other edit 2.
int distance(std::string_view a, std::string_view b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j) * 2;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i) * 2;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const char x = a[i - 1], y = b[j - 1];
            const bool same_letter =
                std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
            const int change = x == y ? 0 : same_letter ? 1 : 2;
            const int next = std::min({row[j] + 2, row[j - 1] + 2, diagonal + change});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

} // namespace

std::string nearest_name(std::string_view name, const std::vector<std::string_view>& known)
{
    const int allowed = 2 * std::max<int>(1, static_cast<int>(name.size()) / 4);
    std::string_view best;
    int best_distance = allowed + 1;
    for (std::string_view k : known) {
        if (k == name)
            continue;
        // Two letters swapped ("Kye" for "Key") count as one slip.
        int d = distance(name, k);
        if (name.size() == k.size() && d == 4) {
            std::string swapped(name);
            for (std::size_t i = 0; i + 1 < swapped.size(); ++i)
                if (swapped[i] != k[i]) {
                    std::swap(swapped[i], swapped[i + 1]);
                    break;
                }
            if (swapped == k)
                d = 2;
        }
        if (d < best_distance) {
            best_distance = d;
            best = k;
        }
    }
    return std::string(best);
}

std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known)
{
    std::string n = nearest_name(name, known);
    return n.empty() ? std::string() : "; did you mean \"" + n + "\"?";
}

} // namespace ts
