#pragma once
// Param.ini next to the program: [FORMAT] Param and the [OPTIONS] keys, read once
// when the options window is created and written by its OK button.
#include <QString>

namespace bq {

class TOptionsForm;

QString ParamIniPath();
inline constexpr const char* kDefaultDateFormat = "hh:mm dd mmm yyyy  ddd";
// The macro script F9 runs until the user chooses another (UTF-8).
inline constexpr const char* kDefaultScript = "Макросы.js";
// origin.lst in the program folder: the quotations file unless Param.ini names another.
QString DefaultOriginPath();

// Sets the controls from the file; a missing file, key or unreadable value gives
// the control its default.
void ReadParamIni(TOptionsForm& form);
// Writes every key in order; on failure the file is left as it was and *error says why.
bool WriteParamIni(const TOptionsForm& form, QString* error);
// Writes the one key `key` from its control, leaving the others as the file has them.
bool WriteParamIniKey(const TOptionsForm& form, const char* key, QString* error);

} // namespace bq
