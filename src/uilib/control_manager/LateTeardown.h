// The teardown of an ended control that could not run while its calls did: a control not built
// on the component base goes whole (its teardown with it) once the outermost call returns, when
// a page restored meanwhile may have been given the ids it names.
#pragma once

namespace Orvic {

// Whether such a teardown runs on this thread. Meanwhile the controls registered after that
// control ended are out of its reach: every lookup of the control managers by id answers as for
// an unknown id, and the library destroys nothing by an id that names no control in reach.
bool LateTeardownRuns();

}  // namespace Orvic
