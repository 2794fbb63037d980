package com.morvelan;

// Stands in for an app whose utilities have no version code to give (an older Java side): the
// class is there, its method is not.
public class Utils {
    public static int GetVersionName() {
        return 7;
    }
}
