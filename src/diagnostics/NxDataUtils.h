#pragma once
// A data utility kept for the scripts that name it; it holds nothing.

class NxDataUtils {
  public:
    NxDataUtils() = delete;

    // Nothing to save: progress goes through MyConfiguration, the shop through its own file.
    static void SaveData() {}
};
