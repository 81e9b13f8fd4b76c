# Writes the floor's window as code: reads the calculator's form description
# (ui/Unit1.ui) at build time and writes a C++ function that makes the same
# controls with Qt's own classes, at the same places, with the same captions
# and font heights, so that the floor reads nothing when it starts.
#   cmake -DDESCRIPTION=ui/Unit1.ui -DOUTPUT=floor_window.cpp -P floor_window.cmake
#
# Qt's uic does not serve here: it would make the calculator's own classes
# (TLabel, TEdit, TButton), write the captions and fonts as dynamic properties
# that no Qt class reads, and a Designer font has no pixel height.
cmake_minimum_required(VERSION 3.25)

file(READ "${DESCRIPTION}" ui)

function(fail message)
  message(FATAL_ERROR "${DESCRIPTION}: ${message}")
endfunction()

# A caption as a C++ string literal's contents.
function(cxx_text xml out)
  string(REPLACE "&lt;" "<" text "${xml}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The stored value of a property in one object's block, or "" when it has none.
function(stored block name kind out)
  string(REGEX MATCH "<property name=\"${name}\"[^>]*>[ \t\r\n]*<${kind}>([^<]*)</${kind}>" found "${block}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(geometry block out)
  set(rect "")
  foreach(edge x y width height)
    string(REGEX MATCH "<${edge}>(-?[0-9]+)</${edge}>" found "${block}")
    if(NOT found)
      fail("an object without its ${edge}")
    endif()
    list(APPEND rect "${CMAKE_MATCH_1}")
  endforeach()
  list(JOIN rect ", " rect)
  set(${out} "${rect}" PARENT_SCOPE)
endfunction()

# Each object's block: from its <widget> to the next <widget> or </widget>.
set(code "")
set(rest "${ui}")
set(count 0)
while(TRUE)
  string(FIND "${rest}" "<widget " at)
  if(at EQUAL -1)
    break()
  endif()
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(FIND "${rest}" "<widget " next)
  string(FIND "${rest}" "</widget>" end)
  if(next EQUAL -1 OR (end GREATER -1 AND end LESS next))
    set(next ${end})
  endif()
  string(SUBSTRING "${rest}" 0 ${next} block)

  if(NOT block MATCHES "^widget class=\"([^\"]+)\" name=\"([^\"]+)\">")
    fail("an object without class or name")
  endif()
  set(class "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  geometry("${block}" rect)
  stored("${block}" Caption string caption)
  cxx_text("${caption}" caption)
  stored("${block}" Font.Height number font)

  if(count EQUAL 0)
    # The window itself: its outer place and size, frame included.
    string(APPEND code "    window.setWindowTitle(QStringLiteral(\"${caption}\"));\n"
                       "    window.setGeometry(QRect(${rect}).marginsRemoved(frame));\n")
    set(object "window.")
  else()
    set(variable "${name}")
    string(TOLOWER "${variable}" variable)
    if(class STREQUAL "TLabel")
      string(APPEND code "    auto *${variable} = new QLabel(QStringLiteral(\"${caption}\"), &window);\n")
    elseif(class STREQUAL "TButton")
      string(APPEND code "    auto *${variable} = new QPushButton(QStringLiteral(\"${caption}\"), &window);\n")
    elseif(class STREQUAL "TEdit")
      string(APPEND code "    auto *${variable} = new QLineEdit(&window);\n")
    else()
      fail("${name} is a ${class}, which the floor does not make")
    endif()
    string(APPEND code "    ${variable}->setGeometry(${rect});\n")
    set(object "${variable}->")
  endif()
  if(font)
    math(EXPR font "-(${font})")
    string(APPEND code "    ${object}setFont(floorFont(${font}));\n")
  endif()
  math(EXPR count "${count} + 1")
endwhile()
if(count LESS 2)
  fail("no window with controls")
endif()

string(CONFIGURE [=[
// Made from ui/Unit1.ui by benchmarks/startup/floor_window.cmake.
#include "floor_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void setUpFloorWindow(QWidget &window, const QMargins &frame)
{
@code@}
]=] source @ONLY)
file(WRITE "${OUTPUT}" "${source}")
