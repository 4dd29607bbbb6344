// Numbers as text: fixed decimals with a decimal comma for display, either
// separator on input, and the key filters of numeric edit fields.
#pragma once

#include <string>

namespace orvane {

// value with `decimals` decimals (0 … 7; any other count gives the
// exponent form d.dddddde±xx) and a decimal point, whatever the locale.
std::string FormatNumber(double value, int decimals);

// FormatNumber with the decimal point turned into a comma: "0,5000".
std::string FloatToText(int digits, double value);

// value with `digits` decimals and a decimal comma; a value with more than
// `precision` digits before the point comes out in exponent form with
// `precision` significant digits ("1,2346E+05").
std::string FixedText(double value, int precision, int digits);

// The read-out of a point of a chart: "(x; y)" in FixedText with
// precision 5 and the given decimals.
std::string CoordinateText(double x, double y, int digitsX, int digitsY);

// Parses a decimal number written with either '.' or ',' (one of them at
// most), optional sign, exponent and surrounding blanks. Anything else, or
// a value that is not finite, gives false and value 0.
bool TextToFloat(const std::string &text, double &value);

// Copies of text with its first '.' turned into ',' (or the reverse); the
// scan stops after 30001 characters.
std::string PointToComma(const std::string &text);
std::string CommaToPoint(const std::string &text);

// Filters one typed character of a decimal field whose current text is
// editText: '.' becomes ',', a second ',' is refused, Backspace and digits
// pass; a refused key becomes '\0'.
void DecimalKeyFilter(char &key, const std::string &editText);

// Filters one typed character of a whole-number field: Backspace and digits
// pass (true); anything else becomes '\0' (false).
bool DigitKeyFilter(char &key);

} // namespace orvane
