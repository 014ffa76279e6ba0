# Sources of the core library natives that vt_cldc compiles: one file per Java
# class (java.lang, java.util, java.io), the stream helpers they share and the
# registration of the whole library (CoreLibrary.cpp).
set(VT_CLDC_LIBRARY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoreLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/System.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Integer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VectorEnumeration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hashtable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IoStreams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ByteArrayInputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ByteArrayOutputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataInputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataOutputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutputStream.cpp
)
