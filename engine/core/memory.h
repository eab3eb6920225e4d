#pragma once
// How much memory the program holds, for development read-outs.

namespace engine {

// The program's resident memory in kilobytes (0 where the system does not say).
double residentKilobytes();

} // namespace engine
