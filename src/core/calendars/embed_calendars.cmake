# Writes OUTPUT: one "{year, R"(text)"}," line per file of FILES (ru-YYYY.xml), so that the
# calendars are compiled in as the very texts a calendar file holds.
set(lines "")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME_WE)
  string(REGEX REPLACE "^ru-" "" year "${name}")
  file(READ "${file}" text)
  string(APPEND lines "{${year}, R\"movira_calendar(${text})movira_calendar\"},\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
