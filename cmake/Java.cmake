# vt_java_classes() is defined here.
