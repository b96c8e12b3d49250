// Small pieces of JSON text shared by the writers of machine formats.
#ifndef KIVREPORT_TEXT_JSON_TEXT_H_
#define KIVREPORT_TEXT_JSON_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace kivreport {

// The version of every JSON document the tool writes; it goes up when a key
// changes meaning or goes away, not when one is added.
inline constexpr int kJsonFormatVersion = 1;

// A JSON string literal of `text`; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// A JSON number with up to 12 significant digits, which hides the noise of
// summed doubles; null when `value` is not finite.
std::string JsonNumber(double value);

// JsonSeconds()
//
// JsonNumber() of seconds counted in ticks, rounded to the tick
// (RoundToTick()).
std::string JsonSeconds(double seconds);

// A JSON array of strings.
std::string JsonStringArray(const std::vector<std::string_view>& texts);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_JSON_TEXT_H_
