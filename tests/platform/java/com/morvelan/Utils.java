package com.morvelan;

// Stands in for the app's utilities: the test sets the version code it reports.
public class Utils {
    public static int versionCode = 1;

    public static int GetVersionCode() {
        return versionCode;
    }
}
