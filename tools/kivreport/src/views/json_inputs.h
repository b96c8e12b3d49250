// The inputs of a merge in the JSON documents of summary and diff.
#ifndef KIVREPORT_VIEWS_JSON_INPUTS_H_
#define KIVREPORT_VIEWS_JSON_INPUTS_H_

#include <ostream>
#include <vector>

#include "model/input_info.h"

namespace kivreport {

// WriteJsonInputs()
//
// The array of `inputs`: one object per input with file, block, title,
// date, cut_short, running and total.
void WriteJsonInputs(const std::vector<InputInfo>& inputs, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_JSON_INPUTS_H_
