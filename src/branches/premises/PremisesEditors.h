#pragma once

// Show the branch editors of car parks (class 2), commercial (3) and industrial premises (4).
void showFrmVuvParkings();
void showFrmVuvLocalComercial();
void showFrmVuvLocalIndustrial();
