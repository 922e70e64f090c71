#pragma once
// The notice that progress cannot be saved, on a canvas of its own above every scene's.
namespace scenes {

void addSaveNotice();

}  // namespace scenes
