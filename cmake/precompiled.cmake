# Precompiled headers: most of a translation unit's compile time here is spent parsing the C++20
# standard library, and in a third of them the JSON library too. Each target parses them once.
option(FW_PCH "Precompile the standard library and the common library headers" ON)

set(FW_PCH_COMMON
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp>)

function(fw_precompile target)
  if(FW_PCH)
    target_precompile_headers(${target} PRIVATE ${FW_PCH_COMMON} ${ARGN})
  endif()
endfunction()
