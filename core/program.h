// The two programs built on the hexagram core. Shared screens that differ
// in a word or a row between them take the program as a parameter.
#pragma once

namespace core {

enum class Program { Ombru, Sorvel };

}  // namespace core
