#pragma once

#include "engine/runtime/Ref.h"
#include "ui/window/WindowResult.h"

class MainChapterMapPanel;
class MainWorldMapPanel;
class Object;
class PracticePopup;

// How other screens open the maps and the practice. The getters hand the hub's screens to this folder and to the
// lessons.
namespace AdventureOpeners
{
Ref<::MainChapterMapPanel> ChapterMapPanel();
Ref<::MainWorldMapPanel> MainWorldMapPanel();
Ref<::PracticePopup> PracticePopup();

WindowResult<> OpenWorldMap();
void CloseWorldMap();
void OpenLastPlayChapter();
// The chapter map, on the stage with its preparation open.
void OpenStage(int stageId);
void CloseChapterMap();
WindowResult<> OpenPractice();
// Shows a story tab of the mission board on its content object; false when the object holds no story list.
bool ShowStoryTab(Object& content, int tabType, int subIndex, bool isForce);
} // namespace AdventureOpeners
