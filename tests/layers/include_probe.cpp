// Compiled by the folder-rule checks with PROBE_HEADER set to one header, for
// example <search/search.h>, and the include directories of one library.
#include PROBE_HEADER
