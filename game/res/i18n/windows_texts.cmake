# The Windows build's texts in another language, made from the Linux build's translation, so that
# both builds have one catalogue:
#   cmake -DCATALOGUE=karuvo_en.ts -DTEMPLATE=KaruvoTexts.rc -DLANGUAGE="LANG_ENGLISH, SUBLANG_NEUTRAL"
#         -DRC_OUT=KaruvoTexts.en.rc -DTABLE_OUT=catalogue_en.inc -DTABLE_CONTEXT=Game
#         -P windows_texts.cmake
# RC_OUT: the template's resources (written in Czech, the source language) with their quoted texts
# in the catalogue's language, under the given LANGUAGE, and IDS_UI_LANGUAGE naming it. A line
# "// catalogue: NAME" in the template says from which of the catalogue's contexts the texts
# after it come, since one Czech text may have two translations ("Karuvo" is the game and a face
# sheet). TABLE_OUT: C++ initialisers {"source", "translation"}, one per message of the context
# TABLE_CONTEXT, for the texts the program makes itself. A text the catalogue lacks, or has not
# translated, stays as written.
cmake_minimum_required(VERSION 3.20)

foreach(required CATALOGUE TEMPLATE LANGUAGE RC_OUT TABLE_OUT TABLE_CONTEXT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "windows_texts.cmake needs -D${required}=...")
  endif()
endforeach()

# CMake lists split at ';' and treat brackets specially; texts keep neither while they are list
# items.
function(protect text out)
  string(REPLACE ";" "@SEMICOLON@" text "${text}")
  string(REPLACE "[" "@OPEN@" text "${text}")
  string(REPLACE "]" "@CLOSE@" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(unprotect text out)
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  string(REPLACE "@OPEN@" "[" text "${text}")
  string(REPLACE "@CLOSE@" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# XML's entities in a protected text.
function(xml_text text out)
  string(REPLACE "&lt@SEMICOLON@" "<" text "${text}")
  string(REPLACE "&gt@SEMICOLON@" ">" text "${text}")
  string(REPLACE "&quot@SEMICOLON@" "\"" text "${text}")
  string(REPLACE "&apos@SEMICOLON@" "'" text "${text}")
  string(REPLACE "&amp@SEMICOLON@" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# --- the catalogue --------------------------------------------------------------------------

file(READ "${CATALOGUE}" ts)
protect("${ts}" ts)
if(NOT ts MATCHES "<TS[^>]* language=\"([A-Za-z_]+)\"")
  message(FATAL_ERROR "${CATALOGUE}: no language named")
endif()
set(language_name "${CMAKE_MATCH_1}")

# The catalogue's contexts, one list item each.
string(REPLACE "<context>" ";" contexts "${ts}")
list(REMOVE_AT contexts 0)
set(between "[ \t\r\n]*(<(comment|extracomment|translatorcomment)>[^<]*</[a-z]+>[ \t\r\n]*)*")
set(table "")
foreach(context IN LISTS contexts)
  if(NOT context MATCHES "<name>([^<]*)</name>")
    continue()
  endif()
  set(context_name "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "<source>[^<]*</source>${between}<translation[^>]*>[^<]*</translation>"
         messages "${context}")
  foreach(message IN LISTS messages)
    string(REGEX MATCH "<source>([^<]*)</source>" ignored "${message}")
    xml_text("${CMAKE_MATCH_1}" source)
    string(REGEX MATCH "<translation([^>]*)>([^<]*)</translation>" ignored "${message}")
    set(attributes "${CMAKE_MATCH_1}")
    xml_text("${CMAKE_MATCH_2}" translation)
    if(translation STREQUAL "" OR attributes MATCHES "unfinished|obsolete|vanished")
      continue()
    endif()
    # Looked up as written, without surrounding spaces, and without the menus' '&' marks.
    string(MD5 key "${context_name}/${source}")
    set(exact_${key} "${translation}")
    string(STRIP "${source}" stripped_source)
    string(STRIP "${translation}" stripped_translation)
    string(MD5 key "${context_name}/${stripped_source}")
    set(stripped_${key} "${stripped_translation}")
    string(REPLACE "&" "" bare_source "${stripped_source}")
    string(REPLACE "&" "" bare_translation "${stripped_translation}")
    string(MD5 key "${context_name}/${bare_source}")
    set(bare_${key} "${bare_translation}")

    if(context_name STREQUAL TABLE_CONTEXT)
      unprotect("${source}" source)
      unprotect("${translation}" translation)
      foreach(part source translation)
        string(REPLACE "\\" "\\\\" ${part} "${${part}}")
        string(REPLACE "\"" "\\\"" ${part} "${${part}}")
        string(REPLACE "\n" "\\n" ${part} "${${part}}")
      endforeach()
      string(APPEND table "{\"${source}\", \"${translation}\"},\n")
    endif()
  endforeach()
endforeach()

# A text of the catalogue's context `context`, in its language: looked up as written, then
# without the spaces around it (which stay as the resource has them), then without '&' marks.
function(translated context text out)
  foreach(kind exact stripped bare)
    set(key_text "${text}")
    if(kind STREQUAL "stripped" OR kind STREQUAL "bare")
      string(STRIP "${key_text}" key_text)
    endif()
    if(kind STREQUAL "bare")
      string(REPLACE "&" "" key_text "${key_text}")
    endif()
    string(MD5 key "${context}/${key_text}")
    if(DEFINED ${kind}_${key})
      set(found "${${kind}_${key}}")
      if(NOT kind STREQUAL "exact")
        string(REGEX MATCH "^ +" leading "${text}")
        string(REGEX MATCH " +$" trailing "${text}")
        set(found "${leading}${found}${trailing}")
      endif()
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One quoted resource text: "" is a quote, \t and \n part a menu item's label from its shortcut
# and a prompt from its tooltip; each part is translated by itself.
function(translated_literal context literal out)
  string(REPLACE "\"\"" "\"" literal "${literal}")
  string(REPLACE "\\t" ";\\t;" literal "${literal}")
  string(REPLACE "\\n" ";\\n;" literal "${literal}")
  set(result "")
  foreach(part IN LISTS literal)
    if(NOT part STREQUAL "\\t" AND NOT part STREQUAL "\\n")
      translated("${context}" "${part}" part)
    endif()
    string(APPEND result "${part}")
  endforeach()
  string(REPLACE "\"" "\"\"" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# --- the resources ----------------------------------------------------------------------------

file(READ "${TEMPLATE}" rc)
protect("${rc}" rc)
if(NOT rc MATCHES "LANGUAGE LANG_CZECH, SUBLANG_DEFAULT")
  message(FATAL_ERROR "${TEMPLATE}: no LANGUAGE LANG_CZECH, SUBLANG_DEFAULT statement")
endif()
string(REPLACE "LANGUAGE LANG_CZECH, SUBLANG_DEFAULT" "LANGUAGE ${LANGUAGE}" rc "${rc}")

# Walks the texts in order; a line "// catalogue: NAME" says which of the catalogue's contexts the
# texts after it come from. Texts before any such line, and those the context lacks, stay.
set(out "")
set(context "")
while(TRUE)
  string(REGEX MATCH "^[^\"]*" before "${rc}")
  string(LENGTH "${before}" start)
  string(APPEND out "${before}")
  string(REGEX MATCHALL "// catalogue: [A-Za-z_]+" markers "${before}")
  if(markers)
    list(GET markers -1 marker)
    string(REPLACE "// catalogue: " "" context "${marker}")
  endif()
  string(LENGTH "${rc}" length)
  if(start EQUAL length)
    break()
  endif()
  math(EXPR after "${start} + 1")
  string(SUBSTRING "${rc}" ${after} -1 rc)
  # The literal ends at a quote that is not doubled.
  string(REGEX MATCH "^([^\"]|\"\")*" literal "${rc}")
  string(LENGTH "${literal}" length)
  math(EXPR after "${length} + 1")
  string(SUBSTRING "${rc}" ${after} -1 rc)
  if(NOT context STREQUAL "")
    translated_literal("${context}" "${literal}" literal)
  endif()
  string(APPEND out "\"${literal}\"")
endwhile()
unprotect("${out}" out)

string(APPEND out "
STRINGTABLE
BEGIN
  IDS_UI_LANGUAGE \"${language_name}\"
END
")
set(header "// Made by game/res/i18n/windows_texts.cmake from ${CATALOGUE}; edit the catalogue.\n")
file(WRITE "${RC_OUT}.new" "${header}${out}")
file(WRITE "${TABLE_OUT}.new" "${header}${table}")
# Rewritten only when changed, so that nothing is compiled again for nothing.
file(COPY_FILE "${RC_OUT}.new" "${RC_OUT}" ONLY_IF_DIFFERENT)
file(COPY_FILE "${TABLE_OUT}.new" "${TABLE_OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${RC_OUT}.new" "${TABLE_OUT}.new")
